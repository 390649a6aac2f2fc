/*
 * Carries out a sync plan the user has agreed to: copies to the player, fetches or removals of the
 * files only it has, then the playing order, and at last a box with the result. RunSyncPlan sets
 * the sequence, and one SyncTally goes through the steps to gather what was done. Once a step is
 * stopped, the remaining files are only counted as left and the order is not touched. The plan's
 * entries belong to the panel's listing, so that is read anew only after the last copy and
 * removal.
 */
#include "tools/sync_run.h"

#include "core/local_files.h"
#include "device/connection.h"
#include "device/device_panel.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/delete_files.h"
#include "ops/get_files.h"
#include "ops/local_names.h"
#include "ops/player_names.h"
#include "ops/put_call.h"
#include "ops/side_folder.h"
#include "tools/apply_order.h"
#include "tools/memory_files.h"
#include "tools/sync_order.h"
#include "tools/sync_plan.h"
#include "ui/message_builder.h"

namespace {

// Copies and removals share skipped, left and stopped, so a stop in whichever goes first also
// holds back the other.
struct SyncTally {
    int copied = 0;
    int fetched = 0;
    int removed = 0;
    int skipped = 0;
    int left = 0;  // not done: the sync was stopped before it
    int kept = 0;
    bool stopped = false;
    bool orderRight = false;
};

// done is the caller's own counter in the tally, copied or removed. The file at which the user
// stopped counts as left, like those after it: stopped at the second of three copies, the tally
// has 1 copied and 2 left.
void Count(SyncTally& tally, StepOutcome outcome, int& done) {
    if (outcome == STEP_DONE) ++done;
    if (outcome == STEP_SKIPPED) ++tally.skipped;
    if (outcome == STEP_STOPPED) {
        ++tally.left;
        tally.stopped = true;
    }
}

void CopyFiles(PutCall& call, const SyncPlan& plan, SyncTally& tally) {
    for (int i = 0; i < plan.files.count; ++i) {
        const SyncFile& file = *plan.files.At(i);
        if (file.there) continue;
        if (tally.stopped) {
            ++tally.left;
            continue;
        }
        // Stored under the name the plan gave it (a numbered one for a
        // second source of one name).
        PutStep step = *file.step;
        step.name = file.name;
        bool declined = false;
        StepOutcome outcome = PutOne(call, step, file.onPlayer, declined);
        // The skipped bytes leave the total, so that the progress can still reach its end.
        if (outcome == STEP_SKIPPED) call.panel->Progress.TotalSize -= step.size;
        Count(tally, outcome, tally.copied);
    }
}

// The player's name, or where a local file has it (in Windows' eyes), the
// first numbered form that no local file has: a fetch never replaces.
String FreeLocalName(const String& folder, const String& name) {
    String free = name;
    // Each number is put on the player's name, not on the last try, so the numbers do not pile up.
    // The folder must end in a backslash, as the name is simply appended.
    for (int n = 2; LocalExists(folder + free); ++n) free = NumberedName(name, n);
    return free;
}

// A file the user chose to fetch is removed only once its copy is whole in
// the folder; one whose name Windows cannot make stays on the player.
StepOutcome Fetch(PutCall& call, DeviceEntry* entry, const String& folder, SyncTally& tally) {
    if (!IsSafeLocalName(entry->Name)) {
        ShowUnsafePlayerFile(entry->Name);
        return STEP_SKIPPED;
    }
    String localName = FreeLocalName(folder, entry->Name);
    StepOutcome outcome = call.failures.Run(MFailDownload, PlayerFileName(entry->Name),
                                            [&] { return Download(*entry, folder, localName, LOCAL_UNKNOWN); });
    // Counted before the erase, so a file whose erase then fails is still reported as fetched.
    if (outcome == STEP_DONE) ++tally.fetched;
    return outcome;
}

void RemoveOnlyOnPlayer(PutCall& call, const SyncPlan& plan, bool fetch, const String& folder, SyncTally& tally) {
    String localFolder(folder);
    localFolder.AddBackslash();
    if (fetch) RemoveLeftSideFolders(localFolder);
    for (int i = 0; i < plan.onlyOnPlayer.count; ++i) {
        DeviceEntry* entry = plan.onlyOnPlayer.At(i);
        // A fetched file counts twice in the progress, once for the download and once for the
        // erase, as RunSyncPlan adds it to the total: 1000 bytes make 2000.
        unsigned steps = fetch ? 2 : 1;
        if (tally.stopped) {
            ++tally.left;
            continue;
        }
        // Without a fetch the outcome starts as done, which leads straight to the erase; with one,
        // a download that was skipped or stopped keeps the file on the player.
        StepOutcome outcome = fetch ? Fetch(call, entry, localFolder, tally) : STEP_DONE;
        if (outcome == STEP_DONE)
            outcome = call.failures.Run(MFailErase, PlayerFileName(entry->Name), [&] { return Erase(*entry); });
        else if (outcome == STEP_SKIPPED)
            call.panel->Progress.TotalSize -= static_cast<ULONGLONG>(entry->Size) * steps;
        Count(tally, outcome, tally.removed);
    }
}

// With the fewest moves, planned again when the player changed meanwhile.
void PutInOrder(DevicePanel& panel, const SyncPlan& plan, SyncTally& tally) {
    // Files and order are worked out anew each round, because the indexes in wanted fit only the
    // listing they were made from. An order that is already right needs no call to ApplyOrder.
    for (bool applied = false; !applied && !panel.PlayerGone;) {
        MemoryFiles files(&panel, plan.memory);
        int* wanted = files.Ok() ? SyncedOrder(files, plan) : nullptr;
        // Without memory for the order orderRight stays false, so the result says that the order
        // was left.
        if (!wanted) return;
        applied = IsPresentOrder(wanted, files.Count()) || ApplyOrder(&panel, plan.memory, files, wanted);
        MemFree(wanted);
    }
    tally.orderRight = !panel.PlayerGone && PlaysInSyncedOrder(panel, plan);
}

void AddCount(MessageBuilder& box, int textId, int count) { box.AddFormatted(GetMsg(textId), count); }

bool TellResult(const SyncTally& tally, SyncChoice choice) {
    // One skipped file or a wrong order is enough for a warning; files kept on the player by
    // choice are not counted against it.
    bool whole = !tally.stopped && tally.skipped == 0 && tally.left == 0 && tally.orderRight;
    MessageBuilder box(BOX_KIND_SYNC_RESULT, whole ? 0u : static_cast<DWORD>(BOX_WARNING), "Sync");
    box.AddLine(MSyncTitle);
    box.AddLine(whole ? MSyncDone : MSyncNotDone);
    box.AddSeparator();
    AddCount(box, MSyncCopied, tally.copied);
    if (choice == SYNC_FETCH) AddCount(box, MSyncFetched, tally.fetched);
    if (choice == SYNC_FETCH || choice == SYNC_REMOVE) AddCount(box, MSyncRemoved, tally.removed);
    if (choice == SYNC_KEEP) AddCount(box, MSyncKept, tally.kept);
    if (tally.skipped) AddCount(box, MSyncSkipped, tally.skipped);
    if (tally.left) AddCount(box, MSyncLeft, tally.left);
    if (!tally.orderRight) box.AddLine(MSyncOrderLeft);
    box.AddButton(MOk);
    box.Show();
    return whole;
}

}  // namespace

bool RunSyncPlan(DevicePanel& panel, const SyncPlan& plan, SyncChoice choice, const String& folder) {
    bool removing = choice == SYNC_FETCH || choice == SYNC_REMOVE;
    // Copies go first, so that a sync cut short removes nothing; only where
    // the copies need the room do the removals go first.
    bool removalsFirst = removing && plan.FreeAfter(false) < 0;
    SyncTally tally;
    if (choice == SYNC_KEEP) tally.kept = plan.onlyOnPlayer.count;
    // Nothing has been done yet and orderRight is false, so this reports a sync that was not
    // carried out.
    if (!panel.EnsurePlayer()) return TellResult(tally, choice);
    panel.Progress.TotalSize = plan.copyBytes;
    if (removing) panel.Progress.TotalSize += plan.onlyBytes * (choice == SYNC_FETCH ? 2 : 1);
    panel.Progress.Move = 0;
    panel.Progress.Begin();
    FailureQuestion failures(&panel, BOX_KIND_SYNC_FAILURE, MSyncTitle, true, false);
    NamesOnPlayer names(&panel);
    PutCall call = {&panel, failures, names, 0, plan.memory};
    panel.Numbers.Keep();
    if (removalsFirst) RemoveOnlyOnPlayer(call, plan, choice == SYNC_FETCH, folder, tally);
    CopyFiles(call, plan, tally);
    if (removing && !removalsFirst) RemoveOnlyOnPlayer(call, plan, choice == SYNC_FETCH, folder, tally);
    panel.Numbers.Stop();
    // The plan's entry pointers are not used from here on; the ordering finds its files by name.
    panel.ReadListing();
    if (!tally.stopped) PutInOrder(panel, plan, tally);
    // Only a fetch adds files to the local folder, which the other panel may be showing.
    if (choice == SYNC_FETCH) RefreshPanels();
    return TellResult(tally, choice);
}
