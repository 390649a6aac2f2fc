// The commands that keep the player busy: download, upload, erase, format.
// Each takes the description as it is on disk first, so a test may edit it
// between calls.
#include <algorithm>
#include <vector>

#include "sim/player_content.h"
#include "sim/library_call.h"
#include "sim/player_folder.h"
#include "sim/session.h"
#include "sim/sim_results.h"
#include "sim/transfer.h"
#include "sim/usbctrl.h"
#include "sim/win_handle.h"

static const uint32_t PIECE = 65536;

static bool ReadExactly(HANDLE file, char* buffer, uint32_t count) {
    DWORD done = 0;
    return ReadFile(file, buffer, count, &done, nullptr) && done == count;
}

static bool WriteExactly(HANDLE file, const char* buffer, uint32_t count) {
    DWORD done = 0;
    return WriteFile(file, buffer, count, &done, nullptr) && done == count;
}

static std::string LocalPath(const char* folder, const std::string& name) {
    std::string path = folder;
    if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
    return path + name;
}

static std::string NamePart(const char* path) {
    const char* name = path;
    for (const char* at = path; *at; ++at)
        if (*at == '\\' || *at == '/' || *at == ':') name = at + 1;
    return name;
}

static void TakeWriteTime(HANDLE local, PlayerFile& file) {
    FILETIME written, localTime;
    WORD date = 0, time = 0;
    if (GetFileTime(local, nullptr, nullptr, &written) && FileTimeToLocalFileTime(&written, &localTime) &&
        FileTimeToDosDateTime(&localTime, &date, &time)) {
        file.date = date;
        file.time = time;
    }
}

// The file goes under its ANSI name through the ANSI file functions, as the
// real library writes it; in a host that switched them to OEM a non-ASCII
// name lands elsewhere, and the caller's rename puts it right. A broken
// transfer leaves its partial file behind.
int UsbCtrl::DownloadFile(int memory, int fileNumber, const char* folder) {
    LibraryCall call("DownloadFile");
    ClearAbort();
    PlayerSnapshot player;
    int result = ReadPlayerFor(memory, player);
    if (result != SIM_OK) return result;
    int index = player->memories[memory].IndexOf(fileNumber);
    if (index < 0 || !folder) return SIM_FAILED;
    const PlayerFile& file = player->memories[memory].files[index];
    WinHandle local(CreateFileA(LocalPath(folder, file.name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!local.Ok()) return SIM_FAILED;
    ContentSource source(PlayerFolder(), memory, file);
    std::vector<char> buffer(PIECE);
    return RunTransfer(*player, FAULT_DOWNLOAD, source.Size(), player->chunk, [&](uint32_t count) {
        for (uint32_t piece; count > 0; count -= piece) {
            piece = std::min(count, PIECE);
            if (!source.Read(buffer.data(), piece) || !WriteExactly(local, buffer.data(), piece)) return false;
        }
        return true;
    });
}

// The content is gathered under a name of its own and only becomes the
// file's once all of it is there, so a broken upload leaves nothing.
int UsbCtrl::UploadFile(int memory, const char* localPath) {
    LibraryCall call("UploadFile");
    ClearAbort();
    PlayerSnapshot player;
    int result = ReadPlayerFor(memory, player);
    if (result != SIM_OK) return result;
    if (!localPath) return SIM_FAILED;
    const PlayerMemory& store = player->memories[memory];
    PlayerFile file;
    file.name = NamePart(localPath);
    file.number = store.NewFileNumber();
    if (file.name.empty() || file.name.size() > PLAYER_NAME_LIMIT || file.number == 0) return SIM_FAILED;
    WinHandle local(CreateFileA(localPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!local.Ok()) return SIM_FAILED;
    DWORD high = 0;
    file.size = GetFileSize(local, &high);
    if (file.size == INVALID_FILE_SIZE || high != 0 || file.size > store.FreeBytes()) return SIM_FAILED;
    TakeWriteTime(local, file);

    std::string folder = PlayerFolder();
    MakeContentFolder(folder);
    std::wstring part = ContentPath(folder, memory, file.number, L".part");
    WinHandle content(CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
    if (!content.Ok()) return SIM_FAILED;
    int fault = player->FaultFor(FAULT_UPLOAD);
    PlayerFault quirk = fault < 0 ? PlayerFault() : player->faults[fault];
    std::vector<char> buffer(PIECE);
    uint32_t stored = 0;
    result = RunTransfer(*player, FAULT_UPLOAD, file.size, player->chunk, [&](uint32_t count) {
        for (uint32_t piece; count > 0; count -= piece) {
            piece = std::min(count, PIECE);
            if (!ReadExactly(local, buffer.data(), piece) || !WriteExactly(content, buffer.data(), piece)) return false;
            stored += piece;
        }
        return true;
    });
    // A truncated upload keeps what came.
    file.size = stored;
    content.Close();
    // A faulty player that drops the file still calls it done.
    if (result == SIM_OK && quirk.unstored) {
        DeleteFileW(part.c_str());
        return SIM_OK;
    }
    if (result == SIM_OK && !MoveFileExW(part.c_str(), ContentPath(folder, memory, file.number).c_str(),
                                         MOVEFILE_REPLACE_EXISTING))
        result = SIM_FAILED;
    if (result != SIM_OK) {
        DeleteFileW(part.c_str());
        return result;
    }
    // The description as the transfer left it: a fault that fired is gone.
    PlayerSnapshot now = ReadPlayer();
    if (!now) return SIM_FAILED;
    Player added = *now;
    std::vector<PlayerFile>& files = added.memories[memory].files;
    files.insert(quirk.front ? files.begin() : files.end(), file);
    return WritePlayer(added) ? SIM_OK : SIM_FAILED;
}

// One progress message with the file's size; the file goes only when the
// whole erase ran.
int UsbCtrl::EraseFile(int memory, int fileNumber) {
    LibraryCall call("EraseFile");
    ClearAbort();
    PlayerSnapshot player;
    int result = ReadPlayerFor(memory, player);
    if (result != SIM_OK) return result;
    int index = player->memories[memory].IndexOf(fileNumber);
    if (index < 0) return SIM_FAILED;
    uint32_t size = player->memories[memory].files[index].size;
    result = RunTransfer(*player, FAULT_ERASE, size, size, [](uint32_t) { return true; });
    if (result != SIM_OK) return result;
    Player erased = *player;
    erased.memories[memory].Remove(fileNumber);
    if (!WritePlayer(erased)) return SIM_FAILED;
    DeleteContent(PlayerFolder(), memory, fileNumber);
    return SIM_OK;
}

int UsbCtrl::FormatInternal() {
    LibraryCall call("FormatInternal");
    return Format(0);
}

int UsbCtrl::FormatExternal() {
    LibraryCall call("FormatExternal");
    return Format(1);
}

// Runs over the whole capacity; the memory is emptied (and a free override
// dropped) only when it ran to the end.
int UsbCtrl::Format(int memory) {
    ClearAbort();
    PlayerSnapshot player;
    int result = ReadPlayerFor(memory, player);
    if (result != SIM_OK) return result;
    // A format reports each 16 KB block it clears, whatever the chunk setting.
    const uint32_t formatBlock = 16384;
    result = RunTransfer(*player, FAULT_FORMAT, player->memories[memory].capacity, formatBlock,
                         [](uint32_t) { return true; });
    if (result != SIM_OK) return result;
    Player formatted = *player;
    PlayerMemory& store = formatted.memories[memory];
    store.files.clear();
    store.hasFree = false;
    if (!WritePlayer(formatted)) return SIM_FAILED;
    for (const PlayerFile& file : player->memories[memory].files) DeleteContent(PlayerFolder(), memory, file.number);
    return SIM_OK;
}
