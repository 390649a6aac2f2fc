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

enum { DEST_FIELD_WIDTH = 60, DIALOG_NAME_MARGIN = 30 };

static DeviceEntry* EntryOf(const PluginPanelItem& item) { return reinterpret_cast<DeviceEntry*>(item.UserData); }

// The copy dialog; false when the user cancelled. destPath gets the edited
// destination.
static bool AskDestination(PluginPanelItem* items, int count, int move, char* destPath) {
    DialogBuilder dialog(move ? MMoveTitle : MCopyTitle, nullptr);
    char text[MAX_PATH];
    if (count == 1) {
        char name[MAX_PATH];
        CopyNameTail(name, sizeof name, EntryOf(items[0])->Name);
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

// Copies one file whose local name is free (or was freed); false when the
// copy failed.
static bool CopyOne(DevicePanel* panel, PluginPanelItem& item, const String& destPath, int move) {
    DeviceEntry* entry = EntryOf(item);
    if (!entry->Download(destPath)) return false;
    item.Flags &= ~PPIF_SELECTED;
    if (move) {
        RefreshPanels(false);
        panel->EraseOnItsOwn(entry);
    }
    return true;
}

int DevicePanel::GetFiles(PluginPanelItem* items, int count, int move, char* destPath, int opMode) {
    if (count == 1 && !EntryOf(items[0])) return 0;
    if (!(opMode & OPM_SILENT) && !AskDestination(items, count, move, destPath)) return 0;
    if (!EnsureDevice()) return 0;

    Progress.TotalSize = 0;
    for (int i = 0; i < count; ++i)
        if (EntryOf(items[i])) Progress.TotalSize += EntryOf(items[i])->Size;
    Progress.TotalDone = 0;
    Progress.Move = move;
    GetLocalTime(&Progress.StartTime);

    int answer = ANSWER_NONE;
    int result = 1;
    String folder(destPath);
    folder.AddBackslash();
    for (int i = 0; i < count && result == 1; ++i) {
        DeviceEntry* entry = EntryOf(items[i]);
        if (!entry) continue;
        // A name from the player must never lead outside the destination.
        if (!IsSafeLocalName(entry->Name)) {
            Progress.TotalSize -= entry->Size;
            ShowUnsafeName(entry->Name);
            continue;
        }
        String localPath = folder + entry->Name;
        if (!LocalFileOpens(localPath)) {
            if (!CopyOne(this, items[i], destPath, move)) result = 0;
            continue;
        }
        AskOverwrite(items[i].FindData.cFileName, answer);
        if (IsStop(answer)) break;
        if (IsOverwrite(answer)) {
            if (DeleteFileA(localPath.Data()) && !CopyOne(this, items[i], destPath, move)) result = 0;
        } else {
            Progress.TotalSize -= entry->Size;
        }
    }
    ReadListing();
    RefreshPanels(true);
    return result;
}

static bool PathExists(const String& path) { return GetFileAttributesA(path.Data()) != INVALID_FILE_ATTRIBUTES; }

static void ShowCopyFailed(const String& name) {
    char line[MAX_PATH];
    FormatText(line, sizeof line, GetMsg(MCopyFailed), name.Data());
    MessageBuilder box(0, nullptr);
    box.ShowLines(FMSG_WARNING | FMSG_MB_OK, MCopyTitle, line, -1);
}

bool DeviceEntry::Download(const String& destFolder) {
    String shownName = PlayerDisplayName(Name);
    String folder(destFolder);
    folder.AddBackslash();
    String localPath = folder + Name;
    String libraryPath = folder + AnsiName;
    char toName[MAX_PATH];
    CopyNameTail(toName, sizeof toName, localPath);
    ShortenPath(toName, 40);

    // What the library leaves after a failed step is removed, but only under
    // names that were free before it: an existing file is never touched.
    bool localExisted = PathExists(localPath);
    bool libraryExisted = PathExists(libraryPath);
    // The library would write over a file that only shares the ANSI form of
    // the name, and the move below would then take it away.
    bool sameName = lstrcmpA(libraryPath.Data(), localPath.Data()) == 0;
    if (libraryExisted && !sameName) {
        ShowCopyFailed(Name);
        return false;
    }
    if (!RunDeviceStep(Panel, JOB_DOWNLOAD, Memory, FileNumber, destFolder.Data(), ProgressDownload,
                       shownName.Data(), toName, Size)) {
        if (!libraryExisted) DeleteFileA(libraryPath.Data());
        if (!localExisted) DeleteFileA(localPath.Data());
        return false;
    }
    if (MoveFileA(libraryPath.Data(), localPath.Data())) return true;
    // For a plain ASCII name both names are the same file.
    if (sameName && PathExists(localPath)) return true;
    DeleteFileA(libraryPath.Data());
    ShowCopyFailed(Name);
    return false;
}
