#include "ops/get_files.h"

#include "core/format.h"
#include "core/local_files.h"
#include "core/text_form.h"
#include "device/connection.h"
#include "device/device_job.h"
#include "device/device_panel.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/operation_title.h"
#include "ops/console_width.h"
#include "ops/copy_destination.h"
#include "ops/delete_files.h"
#include "ops/failure_question.h"
#include "ops/local_names.h"
#include "ops/overwrite_question.h"
#include "ops/player_names.h"
#include "ops/shorten.h"
#include "ops/side_folder.h"
#include "ui/dialog_builder.h"
#include "ui/dialog_items.h"

enum { DEST_FIELD_WIDTH = 60, DIALOG_NAME_MARGIN = 30 };

// The copy dialog; false when the user cancelled. destPath gets the edited
// destination.
static bool AskDestination(const DeviceEntry* first, int count, int move, String& destPath) {
    DialogBuilder dialog(BOX_KIND_COPY_DIALOG, move ? MMoveTitle : MCopyTitle, "CopyDialog");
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
    DialogEdit destination(&dialog, destPath.Data(), X_AUTO, DEST_FIELD_WIDTH, "Copy");
    DialogSeparator separator(&dialog);
    DialogButton ok(&dialog, MOk, X_AUTO);
    DialogButton cancel(&dialog, MCancel, X_CENTER);
    DialogItem* closed = dialog.Run();
    if (!closed || closed == &cancel) return false;
    destPath = destination.Text();
    return true;
}

static bool LocalFileOpens(const String& path) {
    HANDLE file = LocalOpen(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

// What the overwrite question tells of a local file.
static FileFacts LocalFileFacts(const String& path) {
    FileFacts facts = {};
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (LocalAttributeData(path, data)) {
        facts.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        facts.lastWrite = data.ftLastWriteTime;
    }
    return facts;
}

static bool PathExists(const String& path) { return LocalExists(path); }

// What one copy from the player carries from file to file.
struct GetCall {
    DevicePanel* panel;
    FailureQuestion& failures;
    WrittenNames& written;
    const String& destPath;
    int move;
};

// Copies one file as localName, and for a move erases it from the player.
// The item loses its selection once all of that is done.
static StepOutcome CopyOne(GetCall& call, DeviceEntry* entry, PanelItem& item, const String& localName,
                           LocalName local) {
    DevicePanel* panel = call.panel;
    String shown = PlayerFileName(entry->Name);
    // While the failure box was up a file of the name may have come: a retry
    // looks again.
    bool retry = false;
    StepOutcome outcome = call.failures.Run(MFailDownload, shown, [&] {
        LocalName now = retry && local == LOCAL_FREE ? LOCAL_UNKNOWN : local;
        retry = true;
        return Download(*entry, call.destPath, localName, now);
    });
    if (outcome == STEP_SKIPPED) panel->Progress.TotalSize -= entry->Size;
    if (outcome != STEP_DONE) return outcome;
    call.written.Add(localName.Data());
    if (call.move) {
        RefreshPanels();
        outcome = call.failures.Run(MFailErase, shown, [&] { return EraseOnItsOwn(*panel, entry); });
        if (outcome != STEP_DONE) return outcome;
    }
    item.selected = false;
    return STEP_DONE;
}

// The sum of the sizes of the items that are entries of the listing.
static unsigned TotalSize(const DevicePanel* panel, PanelItem* items, int count) {
    unsigned total = 0;
    for (int i = 0; i < count; ++i)
        if (DeviceEntry* entry = panel->EntryOfItem(items[i])) total += entry->Size;
    return total;
}

// The first numbered form of name that neither a local file nor a file
// this call wrote has.
static String FreeLocalName(const String& folder, const String& name, const WrittenNames& written) {
    for (int n = 2;; ++n) {
        String numbered = NumberedName(name, n);
        if (!PathExists(folder + numbered) && !written.Holds(numbered.Data())) return numbered;
    }
}

int GetFiles(DevicePanel& panel, PanelItem* items, int count, int move, String& destPath, int opMode) {
    OperationDisplayScope display;
    DeviceEntry* first = count > 0 ? panel.EntryOfItem(items[0]) : nullptr;
    if (count == 1 && !first) {
        panel.ShowOnHost();
        return 0;
    }
    bool quiet = (opMode & OP_QUIET) != 0;
    String proposed(destPath);
    if (!quiet && !AskDestination(first, count, move, destPath)) return 0;
    if (quiet ? !panel.PlayerAnswersNow() : !panel.EnsurePlayer()) return 0;
    // The file the host's editor opens is the one it may save back.
    if (opMode & OP_EDIT) panel.EditedName = count == 1 && first ? first->Name : String();

    // Nothing is fetched before the destination is known to be a folder.
    String destination;
    if (!ResolveDestination(proposed.Data(), destPath.Data(), destination) || !MakeDestination(destination)) {
        DWORD error = GetLastError();
        if (!quiet) ShowDestinationRefused(destination.Length() ? destination : destPath, error,
                                            move ? MMoveTitle : MCopyTitle);
        return 0;
    }
    // The host hears of the folder the copy went to when it is not the one
    // it proposed.
    if (!proposed.Equals(destPath.Data())) destPath = destination;
    panel.Progress.TotalSize = TotalSize(&panel, items, count);
    panel.Progress.Move = move;
    panel.Progress.Start(quiet);

    String folder(destination);
    folder.AddBackslash();
    // Once for the call: a side folder of an ended process cannot come back.
    RemoveLeftSideFolders(folder);
    FailureQuestion failures(&panel, BOX_KIND_GET_FAILURE, move ? MMoveTitle : MCopyTitle, count > 1, quiet);
    // The host's own operations fetch into a folder the host made for them.
    OverwriteQuestion question(move);
    if (quiet) question.AnswerEvery(CHOICE_OVERWRITE);
    WrittenNames written;
    GetCall call = {&panel, failures, written, destination, move};
    bool stopped = false;
    bool cancelled = false;
    // Skipped, refused and vanished items are left out: the copy goes on
    // without them, they stay selected, and the host does not hear success.
    bool leftOut = false;
    for (int i = 0; i < count && !stopped; ++i) {
        DeviceEntry* entry = panel.EntryOfItem(items[i]);
        // An item of a listing that is gone is never acted on.
        if (!entry) {
            if (items[i].id) leftOut = true;
            continue;
        }
        // A name from the player must never lead outside the destination.
        if (!IsSafeLocalName(entry->Name)) {
            panel.Progress.TotalSize -= entry->Size;
            if (!quiet) ShowUnsafePlayerFile(entry->Name);
            leftOut = true;
            continue;
        }
        String localName = entry->Name;
        // Under wine a look for a missing file reads its whole folder: a
        // name seen free here is not looked for again.
        bool present = PathExists(folder + localName);
        LocalName local = present ? LOCAL_UNKNOWN : LOCAL_FREE;
        if (present && LocalFileOpens(folder + localName)) {
            OverwriteChoice choice = question.Ask(localName.Data(), written.Holds(localName.Data()),
                                                  FileFacts{entry->Size, entry->LastWriteTime},
                                                  LocalFileFacts(folder + localName));
            if (choice == CHOICE_STOP) {
                stopped = cancelled = true;
                break;
            }
            if (choice == CHOICE_SKIP) {
                panel.Progress.TotalSize -= entry->Size;
                leftOut = true;
                continue;
            }
            local = choice == CHOICE_OVERWRITE ? LOCAL_REPLACE : LOCAL_FREE;
            if (local == LOCAL_FREE) localName = FreeLocalName(folder, localName, written);
        }
        StepOutcome outcome = CopyOne(call, entry, items[i], localName, local);
        stopped = outcome == STEP_STOPPED;
    }
    // A copy leaves the player as it was: only a move, or a copy that went
    // wrong (the player may have been plugged in again), reads it anew.
    if (move || stopped || failures.SkippedAny())
        panel.ReadListing();
    else
        panel.ShowOnHost();
    // The user stopped the copy (Cancel at the question, Esc during a
    // transfer): the host hears of an abort, never of success.
    if (cancelled || failures.Interrupted()) return -1;
    return stopped || failures.SkippedAny() || leftOut ? 0 : 1;
}

// The library says nothing of why it failed. What the plugin can try
// itself, writing the file where the library was to write it, tells when
// the local side is to blame; otherwise the player is.
static StepFailure DownloadFailure(const DeviceEntry& entry, const String& folder, const String& libraryPath) {
    StepFailure failure = DeviceFailure(entry.Panel->Progress.StepCancelled);
    if (failure.Cause != CAUSE_REFUSED) return failure;
    ULONGLONG available;
    if (LocalFreeSpace(folder, available) && available < entry.Size)
        return LocalFailure(CAUSE_CANNOT_WRITE, ERROR_DISK_FULL);
    HANDLE probe = LocalOpen(libraryPath, GENERIC_WRITE, 0, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
    if (probe == INVALID_HANDLE_VALUE) return LocalFailure(CAUSE_CANNOT_WRITE, GetLastError());
    CloseHandle(probe);
    return failure;
}

// What the library wrote must be the whole file; it then gets the player's
// time as its own, as a copy keeps it.
static bool CheckFetched(DeviceEntry& entry, const String& fetched) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    unsigned got = 0;
    if (LocalAttributeData(fetched, data))
        got = data.nFileSizeHigh ? 0xFFFFFFFFu : data.nFileSizeLow;
    if (got != entry.Size) {
        entry.Panel->LastFailure = ShortCopy(entry.Size, got);
        return false;
    }
    const FILETIME& time = entry.LastWriteTime;
    if (time.dwLowDateTime == 0 && time.dwHighDateTime == 0) return true;
    HANDLE file = LocalOpen(fetched, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return true;
    SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
    return true;
}

// Where the library writes the entry's file: a folder in the library's
// form, and the file it makes there, as the plugin names it.
struct LibraryTarget {
    String folder;
    String written;
};

// False where the library cannot be given the folder. exact: the folder
// went over as it stands, not in its short form.
static bool TargetIn(const DeviceEntry& entry, const String& folder, LibraryTarget& target, bool* exact = nullptr) {
    if (!LibraryPathOf(folder, target.folder, exact)) return false;
    String file(target.folder);
    file.AddBackslash();
    file.Append(entry.AnsiName.Data(), entry.AnsiName.Length());
    target.written = TextFromLibraryPath(file);
    return true;
}

// Runs the step that writes the entry into folder, as the target says, and
// checks what it wrote; false, with nothing left there, when it failed.
static bool Fetch(DeviceEntry& entry, const String& folder, const LibraryTarget& target, const String& shownName,
                  const char* toName) {
    const String& libraryPath = target.written;
    if (!RunDeviceStep(entry.Panel, JOB_DOWNLOAD, entry.Memory, entry.FileNumber, target.folder.Data(),
                       ProgressDownload, shownName.Data(), toName, entry.Size)) {
        LocalDelete(libraryPath);
        entry.Panel->LastFailure = DownloadFailure(entry, folder, libraryPath);
        return false;
    }
    if (CheckFetched(entry, libraryPath)) return true;
    LocalDelete(libraryPath);
    return false;
}

// Moves the fetched file to its local name; false, with the fetched file
// removed, when that fails.
static bool Place(DeviceEntry& entry, const String& fetched, const String& localPath, DWORD flags) {
    if (LocalMove(fetched, localPath, flags)) return true;
    entry.Panel->LastFailure = LocalFailure(CAUSE_CANNOT_WRITE, GetLastError());
    LocalDelete(fetched);
    return false;
}

static int TitleOf(const DeviceEntry& entry) { return entry.Panel->Progress.Move ? MMoveTitle : MCopyTitle; }

// Where the library cannot be given the side folder (a name on its path
// beyond the code page, and no short form), the file is fetched into the
// temporary folder and copied from there into the side folder, so that it
// takes its local name on the same disk, in one move. fetched: the copy.
static bool FetchThroughTemp(DeviceEntry& entry, const String& side, String& fetched, const String& shownName,
                             const char* toName) {
    String temp;
    if (!MakeSideFolder(LocalTempFolder(), temp)) {
        entry.Panel->LastFailure = LocalFailure(CAUSE_CANNOT_WRITE, GetLastError());
        return false;
    }
    LibraryTarget target;
    bool copied = false;
    if (!TargetIn(entry, temp, target)) {
        entry.Panel->LastFailure = LocalFailure(CAUSE_CANNOT_WRITE, ERROR_INVALID_NAME);
    } else if (Fetch(entry, temp, target, shownName, toName)) {
        fetched = JoinPath(side, String(NamePart(target.written.Data())));
        copied = LocalCopy(target.written, fetched, true);
        if (!copied) entry.Panel->LastFailure = LocalFailure(CAUSE_CANNOT_WRITE, GetLastError());
        LocalDelete(target.written);
    }
    RemoveSideFolder(temp, TitleOf(entry));
    return copied;
}

// The file is fetched beside the destination and takes the local name only
// once it is whole: a failed or cancelled copy leaves the local file as it was.
static bool DownloadAside(DeviceEntry& entry, const String& folder, const String& localPath, bool replace,
                          const String& shownName, const char* toName) {
    String side;
    if (!MakeSideFolder(folder, side)) {
        entry.Panel->LastFailure = LocalFailure(CAUSE_CANNOT_WRITE, GetLastError());
        return false;
    }
    LibraryTarget target;
    String fetched;
    bool whole;
    if (TargetIn(entry, side, target)) {
        fetched = target.written;
        whole = Fetch(entry, side, target, shownName, toName);
    } else {
        whole = FetchThroughTemp(entry, side, fetched, shownName, toName);
    }
    bool placed = whole && Place(entry, fetched, localPath, replace ? MOVEFILE_REPLACE_EXISTING : 0);
    RemoveSideFolder(side, TitleOf(entry));
    return placed;
}

// The library names the file it writes itself, with the player's own name.
// Where that name or the local one is taken, or the user chose to overwrite,
// the copy goes aside first; otherwise straight into the folder.
bool Download(DeviceEntry& entry, const String& destFolder, const String& localName, LocalName local) {
    String shownName = PlayerDisplayName(entry.Name);
    String folder(destFolder);
    folder.AddBackslash();
    String localPath = folder + localName;
    char toName[MAX_PATH];
    CopyNameTail(toName, sizeof toName, localPath);
    ShortenPath(toName, 40);

    // A folder the library cannot be given as it stands is written aside.
    LibraryTarget target;
    bool exact = false;
    TargetIn(entry, folder, target, &exact);
    const String& libraryPath = target.written;
    bool sameName = exact && libraryPath.Equals(localPath.Data());
    bool replace = local == LOCAL_REPLACE;
    bool taken = (local == LOCAL_UNKNOWN && PathExists(localPath)) || (!sameName && PathExists(libraryPath));
    if (replace || taken || !exact) return DownloadAside(entry, folder, localPath, replace, shownName, toName);
    // Both names were free before the step: what a failed step left under the
    // library's name is its own; the local name it never wrote.
    if (!Fetch(entry, destFolder, target, shownName, toName)) return false;
    return sameName || Place(entry, libraryPath, localPath, 0);
}
