#include "ops/put_files.h"

#include "core/format.h"
#include "core/local_files.h"
#include "core/text_form.h"
#include "device/connection.h"
#include "device/device_job.h"
#include "device/device_panel.h"
#include "device/file_numbers.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/operation_title.h"
#include "ops/code_page_names.h"
#include "ops/delete_files.h"
#include "ops/failure_question.h"
#include "ops/file_place.h"
#include "ops/names_on_player.h"
#include "ops/overwrite_question.h"
#include "ops/put_call.h"
#include "ops/player_names.h"
#include "ops/put_sources.h"
#include "ops/shorten.h"
#include "ops/side_copy.h"
#include "ops/side_folder.h"
#include "ui/message_builder.h"

// Asked when the files need more room than both memories have free.
static bool ConfirmLowSpace(int uploadMemory) {
    MessageBuilder box(BOX_KIND_LOW_SPACE, BOX_WARNING, "FreeSpace");
    box.AddLine(MNoSpaceTitle);
    box.AddFormatted("%s %s", GetMsg(MNoSpaceText), GetMsg(uploadMemory == 1 ? MExternalMemory : MInternalMemory));
    box.AddButton(MContinue);
    box.AddButton(MCancel);
    return box.Show() == 0;
}

// A file that fits exactly stays in the internal memory; the card is taken
// only with more free bytes than the file needs.
struct FreeSpace {
    unsigned internal;
    unsigned external;

    bool Holds(int memory, ULONGLONG size) const { return memory == 0 ? internal >= size : external > size; }
    // The preferred memory where the file fits there or nowhere else.
    int ChooseMemory(unsigned size, int preferred = 0) const {
        return Holds(preferred, size) || !Holds(1 - preferred, size) ? preferred : 1 - preferred;
    }
};

// Asked before anything is stored when no memory has room for all the files
// but both together have; Continue stores each where it fits.
static bool ConfirmSplit() {
    MessageBuilder box(BOX_KIND_SPLIT_MEMORIES, BOX_WARNING, "FreeSpace");
    box.AddLine(MNoSpaceTitle);
    box.AddLine(MNoMemoryHoldsAll);
    box.AddLine(MStoredWhereTheyFit);
    box.AddButton(MContinue);
    box.AddButton(MCancel);
    return box.Show() == 0;
}

// The files of a put that no file of the player has the name of: they need
// room of their own. Files that replace one go where the old copy makes room.
static bool IsNewFile(const PutStep& step, const NamesOnPlayer& names) {
    return !step.folder && !names.Find(step.name.Data());
}

static ULONGLONG NewFilesSize(const PutSteps& steps, const NamesOnPlayer& names) {
    ULONGLONG size = 0;
    for (int i = 0; i < steps.steps.count; ++i)
        if (IsNewFile(*steps.steps.At(i), names)) size += steps.steps.At(i)->size;
    return size;
}

// Whether each new file finds room when they are stored one after the
// other, each where it fits, the preferred memory first.
static bool EachFits(FreeSpace free, const PutSteps& steps, const NamesOnPlayer& names, int preferred) {
    for (int i = 0; i < steps.steps.count; ++i) {
        const PutStep& step = *steps.steps.At(i);
        if (!IsNewFile(step, names)) continue;
        int memory = free.ChooseMemory(step.size, preferred);
        if (!free.Holds(memory, step.size)) return false;
        (memory == 1 ? free.external : free.internal) -= step.size;
    }
    return true;
}

// The memory a put sends its new files to first, from the room they need
// together: the internal memory where it holds them all, else the card
// where that does, else the internal memory and then the card as they fill,
// which the user is asked about where that stores them all. False when the
// user declined to go on.
static bool PlanMemory(const FreeSpace& free, const PutSteps& steps, const NamesOnPlayer& names, int uploadMemory,
                       bool silent, int& preferred) {
    ULONGLONG newFiles = NewFilesSize(steps, names);
    preferred = !free.Holds(0, newFiles) && free.Holds(1, newFiles) ? 1 : 0;
    // Where the user would be asked, a silent call does not go on.
    if (steps.totalSize > static_cast<ULONGLONG>(free.internal) + free.external)
        return !silent && ConfirmLowSpace(uploadMemory);
    return free.Holds(preferred, newFiles) || !EachFits(free, steps, names, preferred) || (!silent && ConfirmSplit());
}

// The figures as they are now: replacing a file depends on them.
static FreeSpace PlayerFreeSpace() {
    int internalSize = 0, internalFree = 0, externalSize = 0, externalFree = 0;
    Device->GetMemorySizes(&internalSize, &internalFree, &externalSize, &externalFree);
    return FreeSpace{static_cast<unsigned>(internalFree), static_cast<unsigned>(externalFree)};
}

// 0 when the local file opens for reading, else the system's error; a file
// that has grown to 4 GB or more since the put began is too large.
static DWORD OpenError(const String& path, unsigned* size) {
    HANDLE file = LocalOpen(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return GetLastError();
    DWORD error = 0;
    if (size) {
        DWORD high = 0;
        *size = GetFileSize(file, &high);
        if (high != 0) error = ERROR_FILE_TOO_LARGE;
    }
    CloseHandle(file);
    return error;
}

// Nothing is stored, and nothing erased, for a file that cannot be read;
// size becomes the size it has now.
static bool SourceReadable(DevicePanel* panel, const String& path, unsigned& size) {
    DWORD error = OpenError(path, &size);
    if (error) panel->LastFailure = LocalFailure(CAUSE_CANNOT_READ, error);
    return error == 0;
}

// Asked when neither memory can hold the new copy beside the old one; the
// first button, the default, keeps the old copy.
static bool AskEraseFirst(const char* name) {
    char line[MAX_PATH + 128];
    FormatText(line, sizeof line, GetMsg(MNoRoomForBoth), name);
    MessageBuilder box(BOX_KIND_ERASE_FIRST, BOX_WARNING, "Overwrite");
    box.AddLine(MOverwriteTitle);
    box.AddLine(line);
    box.AddLine(MEraseFirstQuestion);
    box.AddButton(MSkip);
    box.AddButton(MEraseFirst);
    return box.Show() == 1;
}

namespace {

// The memory a new copy goes to: the call's own, else the one the free
// space chooses.
int MemoryFor(const PutCall& call, const FreeSpace& free, unsigned size) {
    return call.memory >= 0 ? call.memory : free.ChooseMemory(size, call.preferred);
}

StepOutcome UploadStep(PutCall& call, DeviceEntry* stored, const String& path, unsigned size, int memory) {
    call.panel->UploadMemory = memory;
    return call.failures.Run(MFailUpload, path, [&] { return Upload(*stored, path, size, memory); });
}

// Stores one local file, as name, where no file of that name is to be
// replaced.
StepOutcome StoreOne(PutCall& call, const String& path, const char* name, unsigned size) {
    DeviceEntry* stored = new DeviceEntry(call.panel);
    if (!stored) return STEP_SKIPPED;
    stored->Name = name;
    // The room as it is now, for each try: a memory that filled up leaves
    // the other one.
    StepOutcome outcome = call.failures.Run(MFailUpload, path, [&] {
        int memory = MemoryFor(call, PlayerFreeSpace(), size);
        call.panel->UploadMemory = memory;
        return Upload(*stored, path, size, memory);
    });
    if (outcome == STEP_DONE)
        call.names.Stored(stored);
    else
        delete stored;
    return outcome;
}

StepOutcome EraseStep(PutCall& call, int whatId, DeviceEntry* old) {
    StepOutcome outcome =
        call.failures.Run(whatId, PlayerFileName(old->Name), [&] { return EraseOnItsOwn(*call.panel, old); });
    if (outcome == STEP_DONE) call.names.Erased(old);
    return outcome;
}

// Erasing the old copy makes room for the new one in the old one's memory;
// otherwise the failure names the memory that cannot hold it.
bool RoomInPlaceOf(DevicePanel* panel, const DeviceEntry* old, unsigned size) {
    FreeSpace free = PlayerFreeSpace();
    (old->Memory == 1 ? free.external : free.internal) += old->Size;
    if (free.Holds(old->Memory, size)) return true;
    panel->LastFailure = DeviceFailure(false);
    if (panel->LastFailure.Cause == CAUSE_REFUSED) {
        panel->LastFailure.Cause = CAUSE_MEMORY_FULL;
        panel->LastFailure.Memory = old->Memory;
    }
    return false;
}

void TellBothKept(PutCall& call, const String& name) {
    MessageBuilder box(BOX_KIND_BOTH_KEPT, BOX_WARNING, "Failure");
    box.AddLine(call.move ? MMoveTitle : MCopyTitle);
    box.AddLine(MBothKept);
    box.AddLine(PlayerFileName(name).Data());
    box.AddButton(MOk);
    box.Show();
}

// A player that stopped answering may be back: it is connected again, as
// Retry does, before anything is said to be out of reach.
bool PlayerAtHand() {
    if (PlayerAnswers()) return true;
    DeviceReady = false;
    return ConnectDevice();
}

// Cancel once the old copy could not be erased: the new copy goes again, so
// that the player keeps one file of the name, the old one where it was. Only
// when that fails too are both kept, and the user is told.
void TakeBack(PutCall& call, DeviceEntry* stored) {
    if (PlayerAtHand() && EraseOnItsOwn(*call.panel, stored)) {
        delete stored;
        return;
    }
    TellBothKept(call, stored->Name);
    call.names.Stored(stored);
}

void TellKeptAside(PutCall& call, const SideCopy& side) {
    MessageBuilder box(BOX_KIND_OLD_COPY_KEPT, BOX_WARNING, "Overwrite");
    box.AddLine(call.move ? MMoveTitle : MCopyTitle);
    box.AddLine(MOldCopyGone);
    box.AddLine(PlayerFileName(side.Name()).Data());
    box.AddLine(MOldCopyKept);
    box.AddLine(side.Path().Data());
    box.AddButton(MOk);
    box.Show();
}

// The new copy could not be stored after the old one was erased: the old
// one goes back to its memory and place. This is asked about on its own,
// whatever was answered before; given up, the copy stays on this computer,
// and the user is told where.
void StoreBack(PutCall& call, SideCopy& side, const FilePlace& place) {
    FailureQuestion failures(call.panel, BOX_KIND_RESTORE_FAILURE, call.move ? MMoveTitle : MCopyTitle, false, false);
    DeviceEntry* restored = new DeviceEntry(call.panel);
    StepOutcome outcome =
        restored ? failures.Run(MFailRestore, PlayerFileName(side.Name()), [&] { return side.StoreBack(restored); })
                 : STEP_STOPPED;
    if (outcome != STEP_DONE) {
        delete restored;
        side.Keep();
        TellKeptAside(call, side);
        return;
    }
    KeepAtPlace(failures, *restored, place);
    call.names.Stored(restored);
}

// The old copy, kept aside, is erased and the new one stored in its room;
// a new copy that is not stored brings the old one back. The outcome is the
// new copy's.
StepOutcome StoreInPlaceOf(PutCall& call, const String& path, unsigned size, DeviceEntry* old, SideCopy& side,
                           const FilePlace& place) {
    DeviceEntry* stored = new DeviceEntry(call.panel);
    if (!stored) return STEP_SKIPPED;
    StepOutcome outcome = EraseStep(call, MFailErase, old);
    if (outcome != STEP_DONE) {
        delete stored;
        return outcome;
    }
    outcome = UploadStep(call, stored, path, size, MemoryFor(call, PlayerFreeSpace(), size));
    if (outcome != STEP_DONE) {
        delete stored;
        StoreBack(call, side, place);
        return outcome;
    }
    outcome = KeepAtPlace(call.failures, *stored, place);
    call.names.Stored(stored);
    return outcome;
}

// Where no memory can hold both copies, the old one is erased first: only
// where that makes room, when the user says so, and once it is kept aside
// on this computer. declined: the user said no.
StepOutcome ReplaceErasingFirst(PutCall& call, const String& path, unsigned size, DeviceEntry* old,
                                const FilePlace& place, bool& declined) {
    call.failures.detail = String(GetMsg(MNoRoomInPlace));
    StepOutcome outcome = call.failures.Run(MFailUpload, path, [&] { return RoomInPlaceOf(call.panel, old, size); });
    call.failures.detail = String();
    if (outcome != STEP_DONE) return outcome;
    if (!AskEraseFirst(old->Name.Data())) {
        declined = true;
        return STEP_SKIPPED;
    }
    SideCopy side;
    outcome = call.failures.Run(MFailDownload, PlayerFileName(old->Name), [&] { return side.Fetch(old); });
    if (outcome != STEP_DONE) return outcome;
    return StoreInPlaceOf(call, path, size, old, side, place);
}

// The new copy is stored first and the old one erased after it, so that a
// failed upload leaves the player's file as it was; the new copy then takes
// the old one's place in the playing order. Only where no memory can hold
// both is the old copy erased first.
StepOutcome ReplaceOne(PutCall& call, const String& path, unsigned size, DeviceEntry* old, bool& declined) {
    FilePlace place = PlaceOf(old->Memory, old->FileNumber);
    FreeSpace free = PlayerFreeSpace();
    int memory = call.memory >= 0 || free.Holds(old->Memory, size) ? old->Memory : 1 - old->Memory;
    if (!free.Holds(memory, size)) return ReplaceErasingFirst(call, path, size, old, place, declined);
    DeviceEntry* stored = new DeviceEntry(call.panel);
    if (!stored) return STEP_SKIPPED;
    StepOutcome outcome = UploadStep(call, stored, path, size, memory);
    if (outcome != STEP_DONE) {
        delete stored;
        return outcome;
    }
    outcome = EraseStep(call, MFailEraseOld, old);
    if (outcome == STEP_STOPPED) {
        TakeBack(call, stored);
        return outcome;
    }
    if (outcome == STEP_DONE) outcome = KeepAtPlace(call.failures, *stored, place);
    call.names.Stored(stored);
    return outcome;
}

// The move's last step for a stored file. A file that stays (read-only,
// held open by another program) keeps the item selected: the move is not
// done, though the player holds the copy.
StepOutcome RemoveLocalFile(PutCall& call, const String& path) {
    RefreshPanels();
    return call.failures.Run(MFailDeleteLocal, path, [&] {
        if (LocalDelete(path)) return true;
        call.panel->LastFailure = LocalFailure(CAUSE_SYSTEM, GetLastError());
        return false;
    });
}

// The move's step for a folder once all it held has gone. A folder that
// still holds something is left without a word: that was told already.
bool RemoveLocalFolder(const PutSteps& steps, int index, int titleId, bool silent) {
    const PutStep& step = *steps.steps.At(index);
    if (!step.whole || !steps.DoneBetween(step.first, index)) return false;
    if (LocalRemoveFolder(step.path)) return true;
    DWORD error = GetLastError();
    if (silent) return false;
    MessageBuilder box(BOX_KIND_FOLDER_NOT_REMOVED, BOX_WARNING, "Failure");
    box.AddLine(titleId);
    box.AddLine(MFolderNotRemoved);
    box.AddLine(step.path.Data());
    box.AddLine(SystemErrorText(error).Data());
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, -1);
    return false;
}

}  // namespace

StepOutcome PutOne(PutCall& call, const PutStep& step, DeviceEntry* existing, bool& declined) {
    unsigned size = step.size;
    StepOutcome outcome =
        call.failures.Run(MFailUpload, step.path, [&] { return SourceReadable(call.panel, step.path, size); });
    if (outcome != STEP_DONE) return outcome;
    return existing ? ReplaceOne(call, step.path, size, existing, declined) : StoreOne(call, step.path, NamePart(step.name.Data()), size);
}

// 1 when every item went whole; -1 when the user stopped the put (Cancel at
// the overwrite question, Esc during a transfer); otherwise 0: a step
// failed, or something was skipped or left out. A file saved back from the
// editor gets 0 whenever it is not stored: on anything else the host drops
// its copy, the only one left.
int PutFiles(DevicePanel& panel, PanelItem* items, int count, int move, int opMode, const char* sourceFolder) {
    OperationDisplayScope display;
    bool silent = (opMode & OP_QUIET) != 0;
    bool edit = (opMode & OP_EDIT) != 0;
    int titleId = move ? MMoveTitle : MCopyTitle;
    if (silent ? !panel.PlayerAnswersNow() : !panel.EnsurePlayer()) return 0;
    SourceFolder source(&panel, sourceFolder);
    PutSteps steps(count, titleId, silent);
    for (int i = 0; i < count; ++i) steps.AddItem(items[i], i, source);
    if (RefuseUnheldNames(steps, titleId, silent)) return 0;
    panel.Progress.TotalSize = steps.totalSize;
    panel.Progress.TotalDone = 0;
    Device->GetMemorySizes(&panel.InternalSize, &panel.InternalFree, &panel.ExternalSize, &panel.ExternalFree);
    FreeSpace free = {static_cast<unsigned>(panel.InternalFree), static_cast<unsigned>(panel.ExternalFree)};
    NamesOnPlayer names(&panel);
    int preferred;
    if (!PlanMemory(free, steps, names, panel.UploadMemory, silent, preferred)) return 0;
    panel.Progress.Move = move;
    panel.Progress.Start(silent);

    FailureQuestion failures(&panel, BOX_KIND_PUT_FAILURE, titleId, steps.files > 1, silent);
    panel.Numbers.Keep();
    PutCall call = {&panel, failures, names, move, -1, preferred};
    OverwriteQuestion question(move);
    // Nothing on the player is replaced unasked.
    if (silent) question.AnswerEvery(CHOICE_SKIP);
    bool stopped = false;
    bool cancelled = false;
    for (int i = 0; i < steps.steps.count && !stopped; ++i) {
        PutStep& step = *steps.steps.At(i);
        if (step.folder) {
            step.done = move && RemoveLocalFolder(steps, i, titleId, silent);
            if (move && !step.done) steps.MarkLeft(step.item);
        } else {
            DeviceEntry* existing = names.Find(step.name.Data());
            // The editor saving the file it fetched asks for the player's copy
            // to be replaced; saved under another player file's name, it asks.
            bool editedFile = edit && step.name.Equals(panel.EditedName.Data());
            OverwriteChoice choice = !existing || editedFile
                                         ? CHOICE_OVERWRITE
                                         : question.Ask(step.name.Data(), names.StoredHere(existing),
                                                        FactsOf(step), FileFacts{existing->Size,
                                                                                        existing->LastWriteTime});
            if (choice == CHOICE_STOP) {
                stopped = cancelled = true;
                break;
            }
            // Kept both: the new copy is stored under a numbered name.
            PutStep kept;
            if (choice == CHOICE_KEEP_BOTH) {
                kept = step;
                kept.name = names.FreeName(step.name.Data());
                existing = nullptr;
            }
            bool declined = choice == CHOICE_SKIP;
            StepOutcome outcome =
                declined ? STEP_SKIPPED : PutOne(call, choice == CHOICE_KEEP_BOTH ? kept : step, existing, declined);
            if (outcome == STEP_SKIPPED) panel.Progress.TotalSize -= step.size;
            if (outcome == STEP_DONE && move) outcome = RemoveLocalFile(call, step.path);
            if (outcome != STEP_DONE) steps.MarkLeft(step.item);
            step.done = outcome == STEP_DONE;
            stopped = outcome == STEP_STOPPED;
        }
        if (step.last && !steps.Left(step.item)) items[step.item].selected = false;
    }
    panel.Numbers.Stop();
    panel.ReadListing();
    if (!stopped && !steps.AnyLeft(count)) return 1;
    return (cancelled || failures.Interrupted()) && !edit ? -1 : 0;
}

// A file stored under the name wanted keeps it: renaming it to the same
// bytes would only have the player rewrite its table.
static bool Named(const DeviceFindRecord& record, const String& ansiName) {
    unsigned length = static_cast<unsigned>(ansiName.Length());
    return length < sizeof record.Name && memcmp(record.Name, ansiName.Data(), length + 1) == 0;
}

// The library says nothing of why it failed: the local file that no longer
// opens, or a memory without room for it, tell.
static StepFailure UploadFailure(const DevicePanel* panel, const String& localPath, unsigned size, int memory) {
    StepFailure failure = DeviceFailure(panel->Progress.StepCancelled);
    if (failure.Cause != CAUSE_REFUSED) return failure;
    if (DWORD error = OpenError(localPath, nullptr)) return LocalFailure(CAUSE_CANNOT_READ, error);
    FreeSpace free = PlayerFreeSpace();
    if (size > (memory == 1 ? free.external : free.internal)) {
        failure.Cause = CAUSE_MEMORY_FULL;
        failure.Memory = memory;
    }
    return failure;
}

namespace {

// A copy of the local file under an ANSI path, for a path the library
// cannot be given: in a folder of its own in the temporary folder, under the
// name the player is to store.
class UploadCopy {
public:
    UploadCopy() : made(false) {}
    ~UploadCopy() {
        if (!made) return;
        LocalDelete(path);
        LocalRemoveFolder(folder);
    }
    UploadCopy(const UploadCopy&) = delete;
    UploadCopy& operator=(const UploadCopy&) = delete;

    // The library's form of the copy; false, with the failure told, when
    // none can be made.
    bool Make(DeviceEntry& entry, const String& localPath, String& libraryPath) {
        String ansiName;
        made = MakeNumberedFolder(LocalTempFolder(), "mpio-up-", ".tmp", folder);
        if (!made || !AnsiFromText(entry.Name, ansiName)) {
            entry.Panel->LastFailure = LocalFailure(CAUSE_CANNOT_READ, made ? ERROR_INVALID_NAME : GetLastError());
            return false;
        }
        path = JoinPath(folder, entry.Name);
        if (!LocalCopy(localPath, path, true)) {
            entry.Panel->LastFailure = LocalFailure(CAUSE_CANNOT_READ, GetLastError());
            return false;
        }
        if (LibraryPathOf(path, libraryPath)) return true;
        entry.Panel->LastFailure = LocalFailure(CAUSE_CANNOT_READ, ERROR_INVALID_NAME);
        return false;
    }

private:
    bool made;
    String folder;
    String path;
};

}  // namespace

bool Upload(DeviceEntry& entry, const String& localPath, unsigned size, int memory) {
    if (entry.Name.Length() == 0) entry.Name = localPath.FileName();
    // A path the library cannot be given as it stands goes in its short
    // form, or as a copy under another path.
    String libraryPath;
    UploadCopy copy;
    if (!LibraryPathOf(localPath, libraryPath) && !copy.Make(entry, localPath, libraryPath)) return false;
    // A path the job cannot hold whole would make the library read another file.
    if (libraryPath.Length() >= MAX_PATH) {
        entry.Panel->LastFailure = LocalFailure(CAUSE_CANNOT_READ, ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    entry.Size = size;
    char shownPath[MAX_PATH];
    CopyNameTail(shownPath, sizeof shownPath, localPath);
    ShortenPath(shownPath, 40);
    String shownName = PlayerDisplayName(entry.Name);
    // Only the file the upload adds may be checked, erased or renamed after
    // it: the files there before are told by their numbers.
    KnownNumbers& known = entry.Panel->Numbers;
    const FileNumbers& before = known.Before(memory);
    if (!RunDeviceStep(entry.Panel, JOB_UPLOAD, memory, 0, libraryPath.Data(), ProgressUpload, shownPath,
                       shownName.Data(), size)) {
        entry.Panel->LastFailure = UploadFailure(entry.Panel, localPath, size, memory);
        return false;
    }
    // The stored file is the one new number of the size sent. Without a new
    // number nothing was stored; with more than one, or one of another size
    // (a walk before cut short, a file the player took short), none of them
    // is known to be the copy, and none is touched. Either way the step
    // fails, so that a move keeps its local file.
    DeviceFindRecord record;
    bool onlyThat = false;
    int fresh = before.FindNew(record, onlyThat);
    if (fresh != 1 || record.Size != size) {
        known.Forget();
        entry.Panel->LastFailure = DeviceFailure(false);
        if (fresh > 0 && entry.Panel->LastFailure.Cause == CAUSE_REFUSED)
            entry.Panel->LastFailure.Cause = CAUSE_NOT_KNOWN_STORED;
        return false;
    }
    entry.FileNumber = record.FileNumber;
    entry.Memory = memory;
    known.Stored(entry.FileNumber, onlyThat);
    // Nor is a copy under a name the player made up of the path.
    String ansiName;
    bool held = AnsiFromText(entry.Name, ansiName);
    if (!held || (!Named(record, ansiName) && Device->SetFileName(memory, entry.FileNumber, ansiName.Data()) != 0)) {
        StepFailure failure = DeviceFailure(false);
        if (failure.Cause == CAUSE_REFUSED) failure.Cause = CAUSE_NAME_REFUSED;
        EraseOnItsOwn(*entry.Panel, &entry);
        entry.Panel->LastFailure = failure;
        return false;
    }
    entry.AnsiName = ansiName;
    return true;
}
