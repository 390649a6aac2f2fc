// The box that shows a sync's plan before anything is changed, and the
// list of its actions.
#pragma once

#include "core/string.h"

struct SyncPlan;

enum SyncChoice {
    SYNC_CANCEL,
    SYNC_GO,      // nothing is on the player that the source does not have
    SYNC_KEEP,    // such files stay, after the source's in the order
    SYNC_FETCH,   // they are copied into the source's folder first, then removed
    SYNC_REMOVE,  // they are removed
};

// Shows the plan until the user chooses what to do; a removal is asked
// about again when the host confirms deletions. A plan that does not fit
// offers only the list and Cancel.
SyncChoice AskSyncPlan(const SyncPlan& plan, const String& folder);
