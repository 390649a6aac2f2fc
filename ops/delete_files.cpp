/*
 * Erases the chosen panel items on the player one after another, asking first unless the mode is
 * quiet or the host's settings say not to. DeleteFiles runs each Erase through one
 * FailureQuestion, which settles whether a failed item is retried, skipped or ends the loop. Erase
 * leaves the cause in the panel's LastFailure, where that question looks for it.
 */
#include "ops/delete_files.h"

#include "core/format.h"
#include "device/connection.h"
#include "device/device_job.h"
#include "device/device_panel.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/operation_title.h"
#include "ops/failure_question.h"
#include "ops/player_names.h"
#include "ui/message_builder.h"

// With a count of 1, first must not be null; DeleteFiles returns before this otherwise. Only
// button 0 confirms, so Esc (-1) and Cancel (1) both refuse.
static bool ConfirmDelete(const DeviceEntry* first, int count) {
    char text[MAX_PATH];
    if (count == 1)
        FormatText(text, sizeof text, GetMsg(MDeleteOne), NamePart(first->Name.Data()));
    else
        FormatText(text, sizeof text, GetMsg(MDeleteMany), count);
    MessageBuilder box(BOX_KIND_DELETE_QUESTION, 0, "Delete");
    box.AddLine(MDeleteTitle);
    box.AddLine(text);
    box.AddButton(MDeleteTitle);
    box.AddButton(MCancel);
    return box.Show() == 0;
}

int DeleteFiles(DevicePanel& panel, PanelItem* items, int count, int opMode) {
    OperationDisplayScope display;
    DeviceEntry* first = count > 0 ? panel.EntryOfItem(items[0]) : nullptr;
    if (count == 1 && !first) {
        panel.ShowOnHost();
        return 0;
    }
    bool quiet = (opMode & OP_QUIET) != 0;
    if (!quiet && CurrentHost->Confirms(CONFIRM_DELETE) && !ConfirmDelete(first, count)) return 0;
    if (quiet ? !panel.PlayerAnswersNow() : !panel.EnsurePlayer()) return 0;
    bool leftOut = false;
    int erased = 0;
    // The total is summed before Start; items without an entry add nothing to it.
    panel.Progress.TotalSize = 0;
    for (int i = 0; i < count; ++i)
        if (DeviceEntry* entry = panel.EntryOfItem(items[i])) panel.Progress.TotalSize += entry->Size;
    panel.Progress.Start(quiet);
    FailureQuestion failures(&panel, BOX_KIND_DELETE_FAILURE, MDeleteTitle, count > 1, quiet);
    StepOutcome outcome = STEP_DONE;
    for (int i = 0; i < count && outcome != STEP_STOPPED; ++i) {
        DeviceEntry* entry = panel.EntryOfItem(items[i]);
        // An item of a listing that is gone is never acted on.
        if (!entry) {
            // An id of 0 marks the host's own item, such as "..", which is passed over without
            // counting as left out.
            if (items[i].id) leftOut = true;
            continue;
        }
        outcome = failures.Run(MFailErase, PlayerFileName(entry->Name), [&] { return Erase(*entry); });
        if (outcome == STEP_DONE) {
            items[i].selected = false;
            ++erased;
        }
    }
    // Read again after a stop too, since items erased before it are already gone from the player.
    panel.ReadListing();
    if (outcome == STEP_STOPPED || failures.SkippedAny()) return 0;
    // Left-out items turn the result to 0 only when nothing was erased: two left out give 0, one
    // left out beside one erased gives 1.
    return leftOut && erased == 0 ? 0 : 1;
}

// An erase inside a copy (after a move, around an overwrite) shows its own
// totals; the copy's come back afterwards.
bool EraseOnItsOwn(DevicePanel& panel, DeviceEntry* entry) {
    TransferProgress saved = panel.Progress;
    panel.Progress.TotalSize = entry->Size;
    panel.Progress.Begin();
    bool erased = Erase(*entry);
    panel.Progress.Restore(saved);
    return erased;
}

bool Erase(DeviceEntry& entry) {
    String shownName = PlayerDisplayName(entry.Name);
    if (RunDeviceStep(entry.Panel, JOB_ERASE, entry.Memory, entry.FileNumber, "", ProgressErase, shownName.Data(),
                      nullptr, entry.Size)) {
        entry.Panel->Numbers.Erased(entry.Memory, entry.FileNumber);
        return true;
    }
    entry.Panel->LastFailure = DeviceFailure(entry.Panel->Progress.StepCancelled);
    return false;
}
