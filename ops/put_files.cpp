#include "ops/put_files.h"

#include "core/format.h"
#include "device/connection.h"
#include "device/device_job.h"
#include "device/device_panel.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/code_page_names.h"
#include "ops/delete_files.h"
#include "ops/failure_question.h"
#include "ops/names_on_player.h"
#include "ops/overwrite_question.h"
#include "ops/player_names.h"
#include "ops/put_sources.h"
#include "ops/shorten.h"
#include "ui/message_builder.h"

// The sizes add up in 32 bits, as the player's memories do.
static bool ConfirmLowSpace(int uploadMemory) {
    MessageBuilder box(BOX_WARNING, "FreeSpace");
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

    bool Holds(int memory, unsigned size) const { return memory == 0 ? internal >= size : external > size; }
    int ChooseMemory(unsigned size) const { return !Holds(0, size) && Holds(1, size) ? 1 : 0; }
};

// The figures a call reads at its start, as every file is placed by them.
static FreeSpace PanelFreeSpace(const DevicePanel* panel) {
    return FreeSpace{static_cast<unsigned>(panel->InternalFree), static_cast<unsigned>(panel->ExternalFree)};
}

// The figures as they are now: replacing a file depends on them.
static FreeSpace PlayerFreeSpace() {
    int internalSize = 0, internalFree = 0, externalSize = 0, externalFree = 0;
    Device->GetMemorySizes(&internalSize, &internalFree, &externalSize, &externalFree);
    return FreeSpace{static_cast<unsigned>(internalFree), static_cast<unsigned>(externalFree)};
}

// 0 when the local file opens for reading, else the system's error.
static DWORD OpenError(const String& path, unsigned* size) {
    HANDLE file = CreateFileA(path.Data(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError();
    if (size) *size = GetFileSize(file, nullptr);
    CloseHandle(file);
    return 0;
}

// Nothing is stored, and nothing erased, for a file that cannot be read;
// size becomes the size it has now.
static bool SourceReadable(DevicePanel* panel, const String& path, unsigned& size) {
    DWORD error = OpenError(path, &size);
    if (error) panel->LastFailure = LocalFailure(CAUSE_CANNOT_READ, error);
    return error == 0;
}

// The place of a file among its memory's files, from the player itself: the
// panel's places are stale once the same call has replaced another file.
static int PlaceOnPlayer(int memory, WORD fileNumber) {
    DeviceFindRecord record;
    int place = 0;
    int result = memory == 0 ? Device->FindFirstInternal(&record) : Device->FindFirstExternal(&record);
    for (; result == 0; ++place) {
        if (record.FileNumber == fileNumber) return place;
        result = memory == 0 ? Device->FindNextInternal(&record) : Device->FindNextExternal(&record);
    }
    return place;
}

// Asked when neither memory can hold the new copy beside the old one; the
// first button, the default, keeps the old copy.
static bool AskEraseFirst(const char* name) {
    char line[MAX_PATH + 128];
    FormatText(line, sizeof line, GetMsg(MNoRoomForBoth), name);
    MessageBuilder box(BOX_WARNING, "Overwrite");
    box.AddLine(MOverwriteTitle);
    box.AddLine(line);
    box.AddLine(MEraseFirstQuestion);
    box.AddButton(MSkip);
    box.AddButton(MEraseFirst);
    return box.Show() == 1;
}

namespace {

// What one put carries from file to file.
struct PutCall {
    DevicePanel* panel;
    FailureQuestion& failures;
    NamesOnPlayer& names;
    int move;
};

StepOutcome UploadStep(PutCall& call, DeviceEntry* stored, const String& path, unsigned size, int memory) {
    call.panel->UploadMemory = memory;
    return call.failures.Run(MFailUpload, path, [&] { return Upload(*stored, path, size, memory); });
}

// Stores one local file where no file of its name is to be replaced.
StepOutcome StoreOne(PutCall& call, const String& path, unsigned size) {
    DeviceEntry* stored = new DeviceEntry(call.panel);
    if (!stored) return STEP_SKIPPED;
    StepOutcome outcome = UploadStep(call, stored, path, size, PanelFreeSpace(call.panel).ChooseMemory(size));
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

// The new copy is stored first and the old one erased after it, so that a
// failed upload leaves the player's file as it was; the new copy then takes
// the old one's place in the playing order. Only where no memory can hold
// both is the old copy erased first, and only when the user says so;
// declined is skipped, by the user's choice.
StepOutcome ReplaceOne(PutCall& call, const String& path, unsigned size, DeviceEntry* old, bool& declined) {
    int oldMemory = old->Memory;
    int place = PlaceOnPlayer(oldMemory, old->FileNumber);
    FreeSpace free = PlayerFreeSpace();
    bool roomBeside = free.Holds(oldMemory, size);
    bool roomElsewhere = free.Holds(1 - oldMemory, size);
    if (!roomBeside && !roomElsewhere && !AskEraseFirst(old->Name.Data())) {
        declined = true;
        return STEP_SKIPPED;
    }
    DeviceEntry* stored = new DeviceEntry(call.panel);
    if (!stored) return STEP_SKIPPED;
    StepOutcome outcome;
    bool uploaded;
    if (roomBeside || roomElsewhere) {
        outcome = UploadStep(call, stored, path, size, roomBeside ? oldMemory : 1 - oldMemory);
        uploaded = outcome == STEP_DONE;
        if (uploaded) outcome = EraseStep(call, MFailEraseOld, old);
    } else {
        outcome = EraseStep(call, MFailErase, old);
        if (outcome == STEP_DONE) outcome = UploadStep(call, stored, path, size, PlayerFreeSpace().ChooseMemory(size));
        uploaded = outcome == STEP_DONE;
    }
    if (outcome == STEP_DONE && stored->Memory == oldMemory)
        Device->SetFilePosition(oldMemory, stored->FileNumber, place);
    if (uploaded)
        call.names.Stored(stored);
    else
        delete stored;
    return outcome;
}

// Stores one file of the put. declined: the user chose not to replace the
// player's file of its name.
StepOutcome PutOne(PutCall& call, const PutStep& step, DeviceEntry* existing, bool& declined) {
    unsigned size = step.size;
    StepOutcome outcome =
        call.failures.Run(MFailUpload, step.path, [&] { return SourceReadable(call.panel, step.path, size); });
    if (outcome != STEP_DONE) return outcome;
    outcome = existing ? ReplaceOne(call, step.path, size, existing, declined) : StoreOne(call, step.path, size);
    if (outcome == STEP_DONE && call.move) {
        RefreshPanels();
        DeleteFileA(step.path.Data());
    }
    return outcome;
}

}  // namespace

int PutFiles(DevicePanel& panel, PanelItem* items, int count, int move, int opMode, const char* sourceFolder) {
    bool silent = (opMode & OP_SILENT) != 0;
    int titleId = move ? MMoveTitle : MCopyTitle;
    if (RefuseUnheldNames(items, count, titleId, silent)) return 0;
    if (!panel.EnsurePlayer()) return 0;
    SourceFolder source(&panel, sourceFolder);
    PutSteps steps(count, titleId, silent);
    for (int i = 0; i < count; ++i) steps.AddItem(items[i], i, source);
    panel.Progress.TotalSize = steps.totalSize;
    panel.Progress.TotalDone = 0;
    Device->GetMemorySizes(&panel.InternalSize, &panel.InternalFree, &panel.ExternalSize, &panel.ExternalFree);
    if (panel.Progress.TotalSize > static_cast<unsigned>(panel.InternalFree) + static_cast<unsigned>(panel.ExternalFree) &&
        !ConfirmLowSpace(panel.UploadMemory))
        return 0;
    panel.Progress.Move = move;
    GetLocalTime(&panel.Progress.StartTime);

    FailureQuestion failures(&panel, titleId, steps.files > 1, silent);
    NamesOnPlayer names(&panel);
    PutCall call = {&panel, failures, names, move};
    int answer = FirstOverwriteAnswer(move);
    bool stopped = false;
    for (int i = 0; i < steps.steps.count && !stopped; ++i) {
        const PutStep& step = *steps.steps.At(i);
        if (step.folder) {
            // Only an empty folder goes: the system refuses any other.
            if (move) RemoveDirectoryA(step.path.Data());
        } else {
            DeviceEntry* existing = names.Find(step.name.Data());
            if (existing) {
                AskOverwrite(step.name.Data(), answer);
                if (IsStop(answer)) break;
            }
            bool declined = existing && !IsOverwrite(answer);
            StepOutcome outcome = declined ? STEP_SKIPPED : PutOne(call, step, existing, declined);
            if (outcome != STEP_DONE) steps.MarkLeft(step.item);
            if (outcome == STEP_SKIPPED) panel.Progress.TotalSize -= step.size;
            stopped = outcome == STEP_STOPPED;
        }
        if (step.last && !steps.Left(step.item)) items[step.item].selected = false;
    }
    panel.ReadListing();
    return stopped || failures.SkippedAny() || !steps.complete ? 0 : 1;
}

// The last file of a memory's find walk: the one just stored. The walk
// leaves the record as it was when a query finds no more.
static bool FindLastFile(int memory, DeviceFindRecord& record) {
    int result = memory == 0 ? Device->FindFirstInternal(&record) : Device->FindFirstExternal(&record);
    if (result != 0) return false;
    while ((memory == 0 ? Device->FindNextInternal(&record) : Device->FindNextExternal(&record)) == 0) {
    }
    return true;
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

bool Upload(DeviceEntry& entry, const String& localPath, unsigned size, int memory) {
    // A path the job cannot hold whole would make the library read another file.
    if (localPath.Length() >= MAX_PATH) {
        entry.Panel->LastFailure = LocalFailure(CAUSE_CANNOT_READ, ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    entry.Name = localPath.FileName();
    entry.Size = size;
    char shownPath[MAX_PATH];
    CopyNameTail(shownPath, sizeof shownPath, localPath);
    ShortenPath(shownPath, 40);
    String shownName = PlayerDisplayName(entry.Name);
    if (!RunDeviceStep(entry.Panel, JOB_UPLOAD, memory, 0, localPath.Data(), ProgressUpload, shownPath,
                       shownName.Data(), size)) {
        entry.Panel->LastFailure = UploadFailure(entry.Panel, localPath, size, memory);
        return false;
    }
    // With no file to be found, the stored file cannot be named: report it as
    // not stored, so that a move keeps its local file.
    DeviceFindRecord record;
    if (!FindLastFile(memory, record)) {
        entry.Panel->LastFailure = DeviceFailure(false);
        return false;
    }
    entry.FileNumber = record.FileNumber;
    entry.Memory = memory;
    // A copy the player took short is no copy: it goes, the local file stays.
    if (record.Size != size) {
        EraseOnItsOwn(*entry.Panel, &entry);
        entry.Panel->LastFailure = ShortCopy(size, record.Size);
        return false;
    }
    String ansiName = AnsiFromHostText(entry.Name);
    if (!Named(record, ansiName)) Device->SetFileName(memory, record.FileNumber, ansiName.Data());
    return true;
}
