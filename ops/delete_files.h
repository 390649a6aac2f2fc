// Deleting files on the player.
#pragma once

#include "host/panel_item.h"

class DevicePanel;
class DeviceEntry;

// Result: 1 when every item was deleted, else 0.
int DeleteFiles(DevicePanel& panel, PanelItem* items, int count, int opMode);
bool Erase(DeviceEntry& entry);
// An erase inside a copy: with totals of its own.
bool EraseOnItsOwn(DevicePanel& panel, DeviceEntry* entry);
