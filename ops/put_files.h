// Copying and moving local files, and folders of them, to the player.
#pragma once

#include "core/string.h"
#include "host/panel_item.h"

class DevicePanel;
class DeviceEntry;

// Result: 1 when every item was stored, else 0.
int PutFiles(DevicePanel& panel, PanelItem* items, int count, int move, int opMode);
// Stores the local file into memory; entry then names the stored file.
bool Upload(DeviceEntry& entry, const String& localPath, unsigned size, int memory);
