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
    MessageBuilder box(FMSG_WARNING, nullptr);
    box.AddLine(MNoSpaceTitle);
    box.AddFormatted("%s %s", GetMsg(MNoSpaceText), GetMsg(uploadMemory == 1 ? MExternalMemory : MInternalMemory));
    box.AddButton(MContinue);
    box.AddButton(MCancel);
    return box.Show() == 0;
}

// The other panel's folder, with a backslash when it is not empty.
static String SourceFolder(DevicePanel* panel) {
    PanelInfo info = {};
    HostServices.Control(panel, FCTL_GETANOTHERPANELINFO, &info);
    String folder(info.CurDir);
    if (folder.Length() > 0) folder.AddBackslash();
    return folder;
}

// A file that fits exactly stays in the internal memory; the card is taken
// only with more free bytes than the file needs.
static int ChooseMemory(const DevicePanel* panel, unsigned size) {
    return static_cast<unsigned>(panel->InternalFree) < size && static_cast<unsigned>(panel->ExternalFree) > size
               ? 1
               : 0;
}

// Stores one local file; false when the upload failed.
static bool StoreOne(DevicePanel* panel, PluginPanelItem& item, int move) {
    DeviceEntry stored(panel);
    String localPath = SourceFolder(panel) + item.FindData.cFileName;
    panel->UploadMemory = ChooseMemory(panel, item.FindData.nFileSizeLow);
    if (!stored.Upload(localPath, item.FindData.nFileSizeLow, panel->UploadMemory)) return false;
    item.Flags &= ~PPIF_SELECTED;
    if (move) {
        RefreshPanels(false);
        DeleteFileA(localPath.Data());
    }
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

    int answer = ANSWER_NONE;
    for (int i = 0; i < count && result == 1; ++i) {
        DeviceEntry* existing;
        if (FindEntry(items[i].FindData.cFileName, existing)) {
            AskOverwrite(items[i].FindData.cFileName, answer);
            if (IsStop(answer)) break;
            if (!IsOverwrite(answer)) {
                Progress.TotalSize -= items[i].FindData.nFileSizeLow;
                continue;
            }
            EraseOnItsOwn(existing);
        }
        if (!StoreOne(this, items[i], move)) result = 0;
    }
    ReadListing();
    RefreshPanels(true);
    return result;
}

bool DevicePanel::FindEntry(const char* name, DeviceEntry*& entry) {
    const char* wanted = NamePart(name);
    for (int i = 0; i < Entries.count; ++i) {
        if (lstrcmpA(Entries.At(i)->Name.Data(), wanted) == 0) {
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
    Device->SetFileName(memory, record.FileNumber, Name.ToAnsi().Data());
    return true;
}
