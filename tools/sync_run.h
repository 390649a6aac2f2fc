// Carrying out a sync's plan: each copy, fetch and erase an ordinary step of
// the put, the get and the delete (Retry / Skip / Skip all / Cancel, a
// pulled-out player, a checked size, the place kept), under one progress
// box over the whole plan; then the order; then the box that tells what was
// done and what was not.
#pragma once

#include "core/string.h"
#include "tools/sync_plan_box.h"

class DevicePanel;
struct SyncPlan;

// folder: the source's folder, where fetched files go. True only when the
// plan was carried out whole and the memory plays in the source's order.
// The plan's entries are stale afterwards: the listing has been read anew.
bool RunSyncPlan(DevicePanel& panel, const SyncPlan& plan, SyncChoice choice, const String& folder);
