/*
 * Reads the playlist under the cursor of the panel beside the device panel, and saves a memory's
 * files there as an .m3u list. Both directions start from GetOtherFolderPanel, which finds that
 * panel and its folder. Reading chooses the format by the item's name and hands the caller raw
 * bytes with their length, not parsed entries. Saving asks before it replaces a file and refreshes
 * the panel afterwards. Failures are shown to the user here.
 */
#include "tools/playlist_file.h"

#include "core/format.h"
#include "core/local_files.h"
#include "core/text_form.h"
#include "core/string.h"
#include "device/connection.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/player_names.h"
#include "ops/shorten.h"
#include "tools/memory_files.h"
#include "tools/playlist_entries.h"
#include "ui/message_builder.h"

enum { SHOWN_PATH_WIDTH = 40 };

namespace {

// The panel beside the device panel. A temporary panel is not known to the
// host: it has the panel beside the active one. handle gets what reached it.
bool GetOtherFolderPanel(DevicePanel* panel, OtherPanel& info, void*& handle) {
    handle = panel;
    if (!CurrentHost->GetOtherPanel(handle, info)) {
        handle = ACTIVE_PANEL;
        if (!CurrentHost->GetOtherPanel(handle, info)) return false;
    }
    // A panel that shows no folder of the host counts as none, though handle and info are filled
    // by then.
    return info.hostFolder;
}

void ShowWarning(int textId) {
    MessageBuilder box(BOX_KIND_PLAYLIST_WARNING, 0, "ChangeOrder");
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, MChangeOrder, textId, -1);
}

void ShowPathWarning(int formatId, const String& path) {
    char shown[MAX_PATH], line[MAX_PATH + 100];
    CopyTextTail(shown, sizeof shown, path.Data());
    FormatText(line, sizeof line, GetMsg(formatId), ShortenPath(shown, SHOWN_PATH_WIDTH));
    MessageBuilder box(BOX_KIND_PLAYLIST_WARNING, 0, "ChangeOrder");
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, MChangeOrder, line, -1);
}

bool ReadWholeFile(const String& path, PlaylistFile& playlist) {
    HANDLE file = LocalOpen(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return false;
    // The size is tested before the allocation, as INVALID_FILE_SIZE + 1 would wrap to 0. An empty
    // file asks for one byte and counts as read whole, with length 0. No terminator is written, so
    // readers must go by the length.
    DWORD size = GetFileSize(file, nullptr);
    DWORD read = 0;
    bool whole = size != INVALID_FILE_SIZE && (playlist.bytes = static_cast<char*>(MemAlloc(size + 1))) &&
                 ReadFile(file, playlist.bytes, size, &read, nullptr) && read == size;
    CloseHandle(file);
    playlist.length = static_cast<int>(read);
    return whole;
}

bool ConfirmReplace(const String& path) {
    char shown[MAX_PATH];
    CopyTextTail(shown, sizeof shown, path.Data());
    MessageBuilder box(BOX_KIND_PLAYLIST_REPLACE, BOX_WARNING, "ChangeOrder");
    box.AddLine(MOverwriteTitle);
    box.AddLine(MOverwriteText);
    box.AddLine(ShortenPath(shown, SHOWN_PATH_WIDTH));
    box.AddSeparator();
    box.AddButton(MOverwrite);
    box.AddButton(MCancel);
    return box.Show() == 0;
}

bool WriteWhole(const String& path, const String& text) {
    HANDLE file = LocalOpen(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // The flush makes a delayed write error show here, before WritePlaylist moves the file over
    // the old one.
    bool whole = WriteFile(file, text.Data(), text.Length(), &written, nullptr) &&
                 written == static_cast<DWORD>(text.Length()) && FlushFileBuffers(file);
    CloseHandle(file);
    return whole;
}

// The playlist is written beside its place and takes it in one move, so
// that a full disk or a failed write leaves the old one as it was; what
// could not be written whole is removed.
bool WritePlaylist(const String& path, const MemoryFiles& files) {
    String text;
    for (int i = 0; i < files.Count(); ++i) text.Append(files.At(i).ansiName.Data()).Append("\r\n");
    char suffix[32];
    // The process id keeps two running programs from writing the same temporary file: process 1234
    // writes "name.m3u.1234.tmp". Being in the same folder, it can be moved without a copy between
    // volumes.
    FormatText(suffix, sizeof suffix, ".%lu.tmp", GetCurrentProcessId());
    String aside = path + suffix;
    if (WriteWhole(aside, text) && LocalMove(aside, path, MOVEFILE_REPLACE_EXISTING)) return true;
    LocalDelete(aside);
    return false;
}

}  // namespace

bool ReadOtherPanelPlaylist(DevicePanel* panel, PlaylistFile& playlist) {
    OtherPanel info;
    void* handle;
    const PanelItem* item = nullptr;
    if (GetOtherFolderPanel(panel, info, handle) && info.hasCurrent) item = &info.current;
    if (item && !(item->attributes & FILE_ATTRIBUTE_DIRECTORY)) playlist.format = PlaylistFormatOf(item->name.Data());
    // The format must be negative on entry: with no file under the cursor nothing sets it, and
    // this test alone keeps a null item from being used below.
    if (playlist.format < 0) {
        ShowWarning(MNoPlaylist);
        return false;
    }
    String path = JoinPath(info.folder, item->name);
    if (ReadWholeFile(path, playlist)) return true;
    ShowPathWarning(MPlaylistUnreadable, path);
    return false;
}

void SaveOrderAsPlaylist(DevicePanel* panel, int memory, const MemoryFiles& files) {
    OtherPanel info;
    void* handle;
    if (!GetOtherFolderPanel(panel, info, handle)) {
        ShowWarning(MNoPlaylistFolder);
        return;
    }
    char name[MAX_PATH];
    FormatText(name, sizeof name, "%s - %s.m3u", TextFromAnsi(String(PlayerName)).Data(),
               GetMsg(memory == 1 ? MExternalMemory : MInternalMemory));
    // The player's name is outside input: it must not lead out of the folder.
    if (!IsSafeLocalName(name)) {
        ShowUnsafeName(name);
        return;
    }
    String path = JoinPath(info.folder, String(name));
    if (LocalExists(path) && !ConfirmReplace(path)) return;
    // A failed save does not return early: the panel is refreshed either way.
    if (!WritePlaylist(path, files)) ShowPathWarning(MPlaylistNotSaved, path);
    // The handle is the one that found the folder, so "other" means the panel the file was written
    // to.
    CurrentHost->Panel(handle, PANEL_UPDATE_OTHER);
    CurrentHost->Panel(handle, PANEL_REDRAW_OTHER);
}
