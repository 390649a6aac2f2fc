/*
 * Works out what one memory lacks against a source folder, asks the user, and hands the answer to
 * the run. The player is read first, the plan is made from the put steps and that listing, and
 * nothing on the player is changed before the user has chosen.
 */
#include "tools/sync_folder.h"

#include "device/connection.h"
#include "device/device_panel.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/code_page_names.h"
#include "ops/put_sources.h"
#include "tools/sync_order.h"
#include "tools/sync_plan.h"
#include "tools/sync_plan_box.h"
#include "tools/sync_run.h"
#include "tools/sync_source.h"
#include "ui/message_builder.h"

namespace {

void TellMatches() {
    MessageBuilder box(BOX_KIND_SYNC_MATCHES, 0, "Sync");
    box.ShowLines(BOX_BUTTONS_OK, MSyncTitle, MSyncMatches, -1);
}

}  // namespace

bool MakePlayerMatch(DevicePanel& panel, const SyncSource& source, int memory) {
    PanelItem** items = source.items.Items();
    int count = source.items.count;
    if (!panel.EnsurePlayer()) return false;
    // The plan is made against the player as it is now.
    panel.ReadListing();
    if (panel.PlayerGone) return false;
    Device->GetMemorySizes(&panel.InternalSize, &panel.InternalFree, &panel.ExternalSize, &panel.ExternalFree);
    SourceFolder folder(&panel, source.folder.Data());
    // Declared before the plan and so outliving it: the plan's files point at these steps.
    PutSteps steps(count, MSyncTitle, false);
    for (int i = 0; i < count; ++i) steps.AddItem(*items[i], i, folder);
    if (RefuseUnheldNames(steps, MSyncTitle, false)) return false;
    SyncPlan plan;
    if (!MakeSyncPlan(panel, memory, steps, count, plan)) return false;
    // Equal files are not enough: a memory that merely plays in another order still goes on to the
    // box.
    if (plan.copies == 0 && plan.onlyOnPlayer.count == 0 && PlaysInSyncedOrder(panel, plan)) {
        TellMatches();
        return true;
    }
    SyncChoice choice = AskSyncPlan(plan, source.folder);
    if (choice == SYNC_CANCEL) return false;
    return RunSyncPlan(panel, plan, choice, source.folder);
}
