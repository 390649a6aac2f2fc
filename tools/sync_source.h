// What the player is made to match: the panel beside the player's, its
// selected files and folders, or with none selected its folder as a whole.
#pragma once

#include "core/arrays.h"
#include "core/string.h"
#include "host/panel_item.h"

class DevicePanel;

struct SyncSource {
    String folder;  // the other panel's folder, in host text
    // The items a copy onto the player would be handed: the selection, or
    // the folder itself by its full path.
    PtrArray<PanelItem> items;

    SyncSource() : items(16) {}
};

// False, told in a box, when the other panel is not one of the host's own
// panels on a folder of this computer (a plugin's panel, the player's).
bool TakeSyncSource(DevicePanel* panel, SyncSource& source);
