// Copying and moving files from the player to a local folder.
#pragma once

#include "core/string.h"
#include "host/panel_item.h"

class DevicePanel;
class DeviceEntry;

// destPath: the destination the host proposes; on return, the folder the
// copy went to when the user gave another, always shorter than MAX_PATH
// characters. Result: 1 when every item was copied, -1 when the user stopped
// the copy (Cancel at the overwrite question, Esc during a transfer), else 0.
int GetFiles(DevicePanel& panel, PanelItem* items, int count, int move, String& destPath, int opMode);
// What the caller knows of the local file of the name.
enum LocalName {
    LOCAL_UNKNOWN,  // there may be one: it is looked for
    LOCAL_FREE,     // there was none when the caller looked, a moment ago
    LOCAL_REPLACE,  // the user chose to overwrite it
};

// Writes the file into destFolder as localName. Side folders that ended
// processes left in destFolder are the caller's to clear first.
bool Download(DeviceEntry& entry, const String& destFolder, const String& localName, LocalName local);
