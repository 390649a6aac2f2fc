/*
 * Turns a player folder into the paths of its files and moves whole files between disk and memory.
 * The description passes through ParsePlayer and FormatPlayer on its way in and out, while
 * contents are stored as raw bytes. Functions that return bool report failure that way and do not
 * retry.
 */
#include "sim/player_folder.h"

#include <windows.h>

#include "sim/player_text.h"

std::wstring Widen(const std::string& ansi) {
    // MultiByteToWideChar fails on a length of 0, so the empty text is answered first.
    if (ansi.empty()) return std::wstring();
    // The first call only measures. The length is given, so no closing null is counted or written.
    int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &wide[0], length);
    return wide;
}

static std::wstring InFolder(const std::string& folder, const wchar_t* name) {
    std::wstring path = Widen(folder);
    // An empty folder gets no backslash, which would point at the root of the drive; the path
    // stays relative.
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
    return path + name;
}

std::wstring DescriptionPath(const std::string& folder) { return InFolder(folder, L"player.txt"); }

std::wstring MisusePath(const std::string& folder) { return InFolder(folder, L"misuse.txt"); }

std::wstring ContentPath(const std::string& folder, int memory, unsigned number, const wchar_t* suffix) {
    // Memory 1, number 12 and the default suffix give data\1-12.bin.
    return InFolder(folder, L"data\\") + std::to_wstring(memory) + L'-' + std::to_wstring(number) + suffix;
}

bool LoadPlayer(const std::string& folder, Player& player, std::string& error) {
    std::string text;
    if (!ReadWholeFile(DescriptionPath(folder), text)) {
        error = "no player.txt in " + folder;
        return false;
    }
    return ParsePlayer(text, player, error);
}

bool SavePlayer(const std::string& folder, const Player& player) { return SaveDescription(folder, FormatPlayer(player)); }

bool SaveDescription(const std::string& folder, const std::string& text) {
    std::wstring path = DescriptionPath(folder);
    std::wstring fresh = path + L".new";
    // The rename runs only after the whole text was written, so a failed write leaves the old
    // description in place.
    return WriteWholeFile(fresh, text) && MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
    // Others may delete or rename the file during the read, but not write to it; the open also
    // fails while a writer has it open.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD high = 0;
    DWORD size = GetFileSize(file, &high);
    // Files of 4 GB and more are refused, as the size must fit in one DWORD.
    bool read = size != INVALID_FILE_SIZE && high == 0;
    if (read) {
        bytes.resize(size);
        DWORD done = 0;
        read = size == 0 || (ReadFile(file, &bytes[0], size, &done, nullptr) && done == size);
    }
    CloseHandle(file);
    return read;
}

// CREATE_ALWAYS empties an existing file first, so a failed write can leave a partial one;
// SaveDescription therefore writes to another name.
bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    bool written = bytes.empty() ||
                   (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) && done == bytes.size());
    CloseHandle(file);
    return written;
}

// The result is ignored because the folder is often there already; a real failure shows when the
// content is written.
void MakeContentFolder(const std::string& folder) { CreateDirectoryW(InFolder(folder, L"data").c_str(), nullptr); }

bool WriteContent(const std::string& folder, int memory, unsigned number, const std::string& bytes) {
    MakeContentFolder(folder);
    return WriteWholeFile(ContentPath(folder, memory, number), bytes);
}

void DeleteContent(const std::string& folder, int memory, unsigned number) {
    DeleteFileW(ContentPath(folder, memory, number).c_str());
}
