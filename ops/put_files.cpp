// Copying and moving local files to the player.
#include <string.h>

#include "core/format.h"
#include "device/connection.h"
#include "device/device_job.h"
#include "device/device_panel.h"
#include "host/host_services.h"
#include "host/messages.h"
#include "ops/overwrite_question.h"
#include "ops/player_names.h"
#include "ops/shorten.h"
#include "ui/message_builder.h"

// The sizes add up in 32 bits, as the player's memories do.
static bool ConfirmLowSpace(int uploadMemory) {
    MessageBuilder box(FMSG_WARNING, "FreeSpace");
    box.AddLine(MNoSpaceTitle);
    box.AddFormatted("%s %s", GetMsg(MNoSpaceText), GetMsg(uploadMemory == 1 ? MExternalMemory : MInternalMemory));
    box.AddButton(MContinue);
    box.AddButton(MCancel);
    return box.Show() == 0;
}

// Where the items' files are. The host makes the source panel's folder the
// current directory before the call, and a name may come as a full path;
// the other panel's folder is asked for (once) only for a name that the
// current directory does not hold.
class SourceFolder {
public:
    explicit SourceFolder(DevicePanel* panel) : panel(panel), otherKnown(false) {}

    String PathOf(const char* fileName) {
        char full[MAX_PATH];
        DWORD length = GetFullPathNameA(fileName, sizeof full, full, nullptr);
        if (length > 0 && length < sizeof full && GetFileAttributesA(full) != INVALID_FILE_ATTRIBUTES)
            return String(full);
        return OtherFolder() + fileName;
    }

private:
    const String& OtherFolder() {
        if (!otherKnown) {
            PanelInfo info = {};
            HostServices.Control(panel, FCTL_GETANOTHERPANELINFO, &info);
            other = info.CurDir;
            if (other.Length() > 0) other.AddBackslash();
            otherKnown = true;
        }
        return other;
    }

    DevicePanel* panel;
    String other;
    bool otherKnown;
};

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
    int internalSize, internalFree, externalSize, externalFree;
    Device->GetMemorySizes(&internalSize, &internalFree, &externalSize, &externalFree);
    return FreeSpace{static_cast<unsigned>(internalFree), static_cast<unsigned>(externalFree)};
}

static void TellAboutFile(int textId, const char* name) {
    char line[MAX_PATH + 128];
    FormatText(line, sizeof line, GetMsg(textId), name);
    MessageBuilder box(0, "Failure");
    box.ShowLines(FMSG_WARNING | FMSG_MB_OK, MCopyTitle, line, -1);
}

// Nothing is stored, and nothing erased, for a file that cannot be read.
static bool SourceOpens(const String& path) {
    HANDLE file = CreateFileA(path.Data(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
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
    MessageBuilder box(FMSG_WARNING, "Overwrite");
    box.AddLine(MOverwriteTitle);
    box.AddLine(line);
    box.AddLine(MEraseFirstQuestion);
    box.AddButton(MSkip);
    box.AddButton(MEraseFirst);
    return box.Show() == 1;
}

static void FinishMove(PluginPanelItem& item, const String& localPath, int move) {
    item.Flags &= ~PPIF_SELECTED;
    if (move) {
        RefreshPanels();
        DeleteFileA(localPath.Data());
    }
}

// Stores one local file where no file of its name is to be replaced; false
// when the upload failed.
static bool StoreOne(DevicePanel* panel, PluginPanelItem& item, const String& localPath, int move) {
    DeviceEntry stored(panel);
    unsigned size = item.FindData.nFileSizeLow;
    panel->UploadMemory = PanelFreeSpace(panel).ChooseMemory(size);
    if (!stored.Upload(localPath, size, panel->UploadMemory)) return false;
    FinishMove(item, localPath, move);
    return true;
}

// The new copy is stored first and the old one erased after it, so that a
// failed upload leaves the player's file as it was; the new copy then takes
// the old one's place in the playing order. Only where no memory can hold
// both is the old copy erased first, and only when the user says so.
static bool ReplaceOne(DevicePanel* panel, PluginPanelItem& item, const String& localPath, int move,
                       DeviceEntry* old, bool& skipped) {
    unsigned size = item.FindData.nFileSizeLow;
    int oldMemory = old->Memory;
    int place = PlaceOnPlayer(oldMemory, old->FileNumber);
    FreeSpace free = PlayerFreeSpace();
    bool roomBeside = free.Holds(oldMemory, size);
    bool roomElsewhere = free.Holds(1 - oldMemory, size);
    DeviceEntry stored(panel);
    if (roomBeside || roomElsewhere) {
        panel->UploadMemory = roomBeside ? oldMemory : 1 - oldMemory;
        if (!stored.Upload(localPath, size, panel->UploadMemory)) return false;
        if (!panel->EraseOnItsOwn(old)) {
            TellAboutFile(MOldNotErased, stored.Name.Data());
            return false;
        }
    } else {
        if (!AskEraseFirst(old->Name.Data())) {
            skipped = true;
            return true;
        }
        if (!panel->EraseOnItsOwn(old)) return false;
        panel->UploadMemory = PlayerFreeSpace().ChooseMemory(size);
        if (!stored.Upload(localPath, size, panel->UploadMemory)) return false;
    }
    if (stored.Memory == oldMemory) Device->SetFilePosition(oldMemory, stored.FileNumber, place);
    FinishMove(item, localPath, move);
    return true;
}

int DevicePanel::PutFiles(PluginPanelItem* items, int count, int move, int) {
    if (!EnsureDevice()) return 0;
    int result = 1;
    Progress.TotalSize = 0;
    for (int i = 0; i < count; ++i) Progress.TotalSize += items[i].FindData.nFileSizeLow;
    Progress.TotalDone = 0;
    Device->GetMemorySizes(&InternalSize, &InternalFree, &ExternalSize, &ExternalFree);
    if (Progress.TotalSize > static_cast<unsigned>(InternalFree) + static_cast<unsigned>(ExternalFree) &&
        !ConfirmLowSpace(UploadMemory))
        return 0;
    Progress.Move = move;
    GetLocalTime(&Progress.StartTime);

    SourceFolder source(this);
    int answer = FirstOverwriteAnswer(move);
    for (int i = 0; i < count && result == 1; ++i) {
        const char* fileName = items[i].FindData.cFileName;
        unsigned size = items[i].FindData.nFileSizeLow;
        DeviceEntry* existing = nullptr;
        if (FindEntry(fileName, existing)) {
            AskOverwrite(fileName, answer);
            if (IsStop(answer)) break;
            if (!IsOverwrite(answer)) {
                Progress.TotalSize -= size;
                continue;
            }
        }
        String localPath = source.PathOf(fileName);
        if (!SourceOpens(localPath)) {
            TellAboutFile(MSourceUnreadable, localPath.Data());
            result = 0;
            break;
        }
        bool skipped = false;
        bool done = existing ? ReplaceOne(this, items[i], localPath, move, existing, skipped)
                             : StoreOne(this, items[i], localPath, move);
        if (!done) result = 0;
        if (skipped) Progress.TotalSize -= size;
    }
    ReadListing();
    return result;
}

bool DevicePanel::FindEntry(const char* name, DeviceEntry*& entry) {
    const char* wanted = NamePart(name);
    for (int i = 0; i < Entries.count; ++i) {
        if (Entries.At(i)->Name.Equals(wanted)) {
            entry = Entries.At(i);
            return true;
        }
    }
    return false;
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

bool DeviceEntry::Upload(const String& localPath, unsigned size, int memory) {
    // A path the job cannot hold whole would make the library read another file.
    if (localPath.Length() >= MAX_PATH) return false;
    Name = localPath.FileName();
    Size = size;
    char shownPath[MAX_PATH];
    CopyNameTail(shownPath, sizeof shownPath, localPath);
    ShortenPath(shownPath, 40);
    String shownName = PlayerDisplayName(Name);
    if (!RunDeviceStep(Panel, JOB_UPLOAD, memory, 0, localPath.Data(), ProgressUpload, shownPath,
                       shownName.Data(), size))
        return false;
    // With no file to be found, the stored file cannot be named: report it as
    // not stored, so that a move keeps its local file.
    DeviceFindRecord record;
    if (!FindLastFile(memory, record)) return false;
    FileNumber = record.FileNumber;
    Memory = memory;
    String ansiName = Name.ToAnsi();
    if (!Named(record, ansiName)) Device->SetFileName(memory, record.FileNumber, ansiName.Data());
    return true;
}
