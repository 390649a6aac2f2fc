// Deleting files on the player.
#include "core/format.h"
#include "device/connection.h"
#include "device/device_job.h"
#include "device/device_panel.h"
#include "host/far_confirmations.h"
#include "host/host_services.h"
#include "host/messages.h"
#include "ops/failure_question.h"
#include "ops/player_names.h"
#include "ui/message_builder.h"

static bool ConfirmDelete(const DeviceEntry* first, int count) {
    char text[MAX_PATH];
    if (count == 1)
        FormatText(text, sizeof text, GetMsg(MDeleteOne), NamePart(first->Name.Data()));
    else
        FormatText(text, sizeof text, GetMsg(MDeleteMany), count);
    MessageBuilder box(0, "Delete");
    box.AddLine(MDeleteTitle);
    box.AddLine(text);
    box.AddButton(MDeleteTitle);
    box.AddButton(MCancel);
    return box.Show() == 0;
}

int DevicePanel::DeleteFiles(PluginPanelItem* items, int count, int opMode) {
    DeviceEntry* first = count > 0 ? EntryOfItem(items[0]) : nullptr;
    if (count == 1 && !first) {
        ShowOnHost();
        return 0;
    }
    if (!(opMode & OPM_SILENT) && FarConfirms(FCS_DELETE) && !ConfirmDelete(first, count)) return 0;
    if (!EnsurePlayer()) return 0;
    bool leftOut = false;
    int erased = 0;
    Progress.TotalSize = 0;
    for (int i = 0; i < count; ++i)
        if (DeviceEntry* entry = EntryOfItem(items[i])) Progress.TotalSize += entry->Size;
    Progress.Begin();
    FailureQuestion failures(this, MDeleteTitle, count > 1, (opMode & OPM_SILENT) != 0);
    StepOutcome outcome = STEP_DONE;
    for (int i = 0; i < count && outcome != STEP_STOPPED; ++i) {
        DeviceEntry* entry = EntryOfItem(items[i]);
        // An item of a listing that is gone is never acted on.
        if (!entry) {
            if (items[i].UserData) leftOut = true;
            continue;
        }
        outcome = failures.Run(MFailErase, PlayerFileName(entry->Name), [&] { return entry->Erase(); });
        if (outcome == STEP_DONE) {
            items[i].Flags &= ~PPIF_SELECTED;
            ++erased;
        }
    }
    ReadListing();
    if (outcome == STEP_STOPPED || failures.SkippedAny()) return 0;
    return leftOut && erased == 0 ? 0 : 1;
}

// An erase inside a copy (after a move, around an overwrite) shows its own
// totals; the copy's come back afterwards.
bool DevicePanel::EraseOnItsOwn(DeviceEntry* entry) {
    TransferProgress saved = Progress;
    Progress.TotalSize = entry->Size;
    Progress.Begin();
    bool erased = entry->Erase();
    Progress = saved;
    return erased;
}

bool DeviceEntry::Erase() {
    String shownName = PlayerDisplayName(Name);
    if (RunDeviceStep(Panel, JOB_ERASE, Memory, FileNumber, "", ProgressErase, shownName.Data(), nullptr, Size))
        return true;
    Panel->LastFailure = DeviceFailure(Panel->Progress.StepCancelled);
    return false;
}
