// The keys the player's panel handles itself: re-read, rename and the
// presets file.
#pragma once

#include "core/string.h"

class DevicePanel;
class DeviceEntry;

// key: a virtual key code with KEY_* bits. Result: 1 when the panel handled it.
int ProcessKey(DevicePanel& panel, int key);
bool Rename(DeviceEntry& entry, const String& newName);
