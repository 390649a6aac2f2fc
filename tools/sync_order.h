// The playing order of a memory made to match a source: the source's files
// in the source's order, then the memory's other files in their present
// order. The player's own files keep their places.
#pragma once

class DevicePanel;
class MemoryFiles;
struct SyncPlan;

// files.Count() indexes into files in the wanted order, in a new block;
// null when the heap refused one.
int* SyncedOrder(const MemoryFiles& files, const SyncPlan& plan);
// Whether order (of count indexes) is the present one.
bool IsPresentOrder(const int* order, int count);
// Whether the panel's listing of the plan's memory plays in that order.
bool PlaysInSyncedOrder(const DevicePanel& panel, const SyncPlan& plan);
