// Copying and moving files from the player to a local folder.
#include "core/format.h"
#include "device/connection.h"
#include "device/device_job.h"
#include "device/device_panel.h"
#include "host/host_services.h"
#include "host/messages.h"
#include "ops/console_width.h"
#include "ops/overwrite_question.h"
#include "ops/player_names.h"
#include "ops/shorten.h"
#include "ui/dialog_builder.h"
#include "ui/dialog_items.h"
#include "ui/message_builder.h"

enum { DEST_FIELD_WIDTH = 60, DIALOG_NAME_MARGIN = 30, SIDE_FOLDER_TRIES = 100 };

// The copy dialog; false when the user cancelled. destPath gets the edited
// destination.
static bool AskDestination(const DeviceEntry* first, int count, int move, char* destPath) {
    DialogBuilder dialog(move ? MMoveTitle : MCopyTitle, "CopyDialog");
    char text[MAX_PATH];
    if (count == 1) {
        char name[MAX_PATH];
        CopyNameTail(name, sizeof name, first->Name);
        ShortenPath(name, ConsoleWidth() - DIALOG_NAME_MARGIN);
        FormatText(text, sizeof text, GetMsg(move ? MMoveOne : MCopyOne), name);
    } else {
        FormatText(text, sizeof text, GetMsg(move ? MMoveMany : MCopyMany), count);
    }
    dialog.AddText(text);
    DialogEdit destination(&dialog, destPath, X_AUTO, DEST_FIELD_WIDTH, "Copy");
    DialogSeparator separator(&dialog);
    DialogButton ok(&dialog, MOk, X_AUTO);
    DialogButton cancel(&dialog, MCancel, X_CENTER);
    DialogItem* closed = dialog.Run();
    if (!closed || closed == &cancel) return false;
    destination.GetText(destPath, MAX_PATH);
    return true;
}

static bool LocalFileOpens(const String& path) {
    HANDLE file = CreateFileA(path.Data(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

// Copies one file; replace: the user chose to overwrite its local file.
// False when the copy failed.
static bool CopyOne(DevicePanel* panel, DeviceEntry* entry, PluginPanelItem& item, const String& destPath, int move,
                    bool replace) {
    if (!entry->Download(destPath, replace)) return false;
    item.Flags &= ~PPIF_SELECTED;
    if (move) {
        RefreshPanels();
        panel->EraseOnItsOwn(entry);
    }
    return true;
}

// The sum of the sizes of the items that are entries of the listing.
static unsigned TotalSize(const DevicePanel* panel, PluginPanelItem* items, int count) {
    unsigned total = 0;
    for (int i = 0; i < count; ++i)
        if (DeviceEntry* entry = panel->EntryOfItem(items[i])) total += entry->Size;
    return total;
}

int DevicePanel::GetFiles(PluginPanelItem* items, int count, int move, char* destPath, int opMode) {
    DeviceEntry* first = count > 0 ? EntryOfItem(items[0]) : nullptr;
    if (count == 1 && !first) {
        ShowOnHost();
        return 0;
    }
    if (!(opMode & OPM_SILENT) && !AskDestination(first, count, move, destPath)) return 0;
    if (!EnsureDevice()) return 0;

    Progress.TotalSize = TotalSize(this, items, count);
    Progress.TotalDone = 0;
    Progress.Move = move;
    GetLocalTime(&Progress.StartTime);

    int answer = FirstOverwriteAnswer(move);
    int result = 1;
    // Refused and vanished items are left out; the copy goes on without them,
    // and fails when nothing else was copied (F3 would open a missing file).
    bool leftOut = false;
    int copied = 0;
    String folder(destPath);
    folder.AddBackslash();
    for (int i = 0; i < count && result == 1; ++i) {
        DeviceEntry* entry = EntryOfItem(items[i]);
        // An item of a listing that is gone is never acted on.
        if (!entry) {
            if (items[i].UserData) leftOut = true;
            continue;
        }
        // A name from the player must never lead outside the destination.
        if (!IsSafeLocalName(entry->Name)) {
            Progress.TotalSize -= entry->Size;
            ShowUnsafeName(entry->Name);
            leftOut = true;
            continue;
        }
        String localPath = folder + entry->Name;
        if (!LocalFileOpens(localPath)) {
            if (CopyOne(this, entry, items[i], destPath, move, false))
                ++copied;
            else
                result = 0;
            continue;
        }
        AskOverwrite(entry->Name.Data(), answer);
        if (IsStop(answer)) break;
        if (IsOverwrite(answer)) {
            if (CopyOne(this, entry, items[i], destPath, move, true))
                ++copied;
            else
                result = 0;
        } else {
            Progress.TotalSize -= entry->Size;
        }
    }
    ReadListing();
    return leftOut && copied == 0 ? 0 : result;
}

static bool PathExists(const String& path) { return GetFileAttributesA(path.Data()) != INVALID_FILE_ATTRIBUTES; }

static void ShowCopyFailed(const String& name) {
    char line[MAX_PATH];
    FormatText(line, sizeof line, GetMsg(MCopyFailed), name.Data());
    MessageBuilder box(0, "Failure");
    box.ShowLines(FMSG_WARNING | FMSG_MB_OK, MCopyTitle, line, -1);
}

// A folder of its own inside the destination, empty when made, so that what
// the library writes there meets no local file.
static bool MakeSideFolder(const String& folder, String& side) {
    for (int n = 0; n < SIDE_FOLDER_TRIES; ++n) {
        char name[64];
        FormatText(name, sizeof name, "mpio-%lu-%d.tmp", GetCurrentProcessId(), n);
        side = folder + name;
        if (CreateDirectoryA(side.Data(), nullptr)) return true;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

static bool RunDownload(DeviceEntry& entry, const String& folder, const String& shownName, const char* toName) {
    return RunDeviceStep(entry.Panel, JOB_DOWNLOAD, entry.Memory, entry.FileNumber, folder.Data(), ProgressDownload,
                         shownName.Data(), toName, entry.Size);
}

// The file is fetched beside the destination and takes the local name only
// once it is whole: a failed or cancelled copy leaves the local file as it was.
static bool DownloadAside(DeviceEntry& entry, const String& folder, const String& localPath, bool replace,
                          const String& shownName, const char* toName) {
    String side;
    if (!MakeSideFolder(folder, side)) {
        ShowCopyFailed(entry.Name);
        return false;
    }
    String fetched(side);
    fetched.AddBackslash();
    fetched.Append(entry.AnsiName.Data(), entry.AnsiName.Length());
    bool done = RunDownload(entry, side, shownName, toName);
    bool placed =
        done && MoveFileExA(fetched.Data(), localPath.Data(), replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!placed) DeleteFileA(fetched.Data());
    RemoveDirectoryA(side.Data());
    if (done && !placed) ShowCopyFailed(entry.Name);
    return placed;
}

// The library names the file it writes itself, with the player's own name.
// Where that name or the local one is taken, or the user chose to overwrite,
// the copy goes aside first; otherwise straight into the folder.
bool DeviceEntry::Download(const String& destFolder, bool replace) {
    String shownName = PlayerDisplayName(Name);
    String folder(destFolder);
    folder.AddBackslash();
    String localPath = folder + Name;
    String libraryPath = folder + AnsiName;
    char toName[MAX_PATH];
    CopyNameTail(toName, sizeof toName, localPath);
    ShortenPath(toName, 40);

    bool sameName = libraryPath.Equals(localPath.Data());
    bool taken = PathExists(localPath) || (!sameName && PathExists(libraryPath));
    if (replace || taken) return DownloadAside(*this, folder, localPath, replace, shownName, toName);
    if (!RunDownload(*this, destFolder, shownName, toName)) {
        // Both names were free before the step: what it left is removed.
        DeleteFileA(libraryPath.Data());
        if (!sameName) DeleteFileA(localPath.Data());
        return false;
    }
    if (sameName || MoveFileA(libraryPath.Data(), localPath.Data())) return true;
    DeleteFileA(libraryPath.Data());
    ShowCopyFailed(Name);
    return false;
}
