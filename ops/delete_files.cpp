// Deleting files on the player.
#include "core/format.h"
#include "device/connection.h"
#include "device/device_job.h"
#include "device/device_panel.h"
#include "host/host_services.h"
#include "host/messages.h"
#include "ops/player_names.h"
#include "ui/message_builder.h"

static DeviceEntry* EntryOf(const PluginPanelItem& item) { return reinterpret_cast<DeviceEntry*>(item.UserData); }

static bool ConfirmDelete(PluginPanelItem* items, int count) {
    char text[MAX_PATH];
    if (count == 1)
        FormatText(text, sizeof text, GetMsg(MDeleteOne), NamePart(EntryOf(items[0])->Name.Data()));
    else
        FormatText(text, sizeof text, GetMsg(MDeleteMany), count);
    MessageBuilder box(0, nullptr);
    box.AddLine(MDeleteTitle);
    box.AddLine(text);
    box.AddButton(MDeleteTitle);
    box.AddButton(MCancel);
    return box.Show() == 0;
}

int DevicePanel::DeleteFiles(PluginPanelItem* items, int count, int opMode) {
    if (count == 1 && !EntryOf(items[0])) return 0;
    if (!(opMode & OPM_SILENT) && !ConfirmDelete(items, count)) return 0;
    if (!EnsureDevice()) return 0;
    int result = 1;
    Progress.TotalSize = 0;
    for (int i = 0; i < count; ++i)
        if (EntryOf(items[i])) Progress.TotalSize += EntryOf(items[i])->Size;
    Progress.TotalDone = 0;
    GetLocalTime(&Progress.StartTime);
    for (int i = 0; i < count && result == 1; ++i) {
        DeviceEntry* entry = EntryOf(items[i]);
        if (!entry) continue;
        if (entry->Erase())
            items[i].Flags &= ~PPIF_SELECTED;
        else
            result = 0;
    }
    ReadListing();
    return result;
}

// An erase inside a copy (after a move, before an overwrite) shows its own
// totals; the copy's come back afterwards. Its result is not looked at.
void DevicePanel::EraseOnItsOwn(DeviceEntry* entry) {
    TransferProgress saved = Progress;
    Progress.TotalSize = entry->Size;
    GetLocalTime(&Progress.StartTime);
    entry->Erase();
    Progress = saved;
}

bool DeviceEntry::Erase() {
    String shownName = PlayerDisplayName(Name);
    return RunDeviceStep(Panel, JOB_ERASE, Memory, FileNumber, "", ProgressErase, shownName.Data(), nullptr, Size);
}
