// Copying and moving files from the player to a local folder.
#pragma once

#include "core/string.h"
#include "host/panel_item.h"

class DevicePanel;
class DeviceEntry;

// destPath: the destination the host proposes (MAX_PATH bytes), edited by
// the user. Result: 1 when every item was copied, -1 when the user stopped
// the copy (Cancel at the overwrite question, Esc during a transfer), else 0.
int GetFiles(DevicePanel& panel, PanelItem* items, int count, int move, char* destPath, int opMode);
// Writes the file into destFolder as localName; replace: the user chose to
// overwrite the local file of that name.
bool Download(DeviceEntry& entry, const String& destFolder, const String& localName, bool replace);
