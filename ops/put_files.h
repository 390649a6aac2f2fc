// Copying and moving local files, and folders of them, to the player.
#pragma once

#include "core/string.h"
#include "host/panel_item.h"

class DevicePanel;
class DeviceEntry;

// Result: 1 when every item went whole, -1 when the user stopped the put,
// else 0. With OP_EDIT the host's editor saves its file: stored unasked.
// sourceFolder: where the items' names are, for a host that says so; else
// the current directory. Nothing is stored when the name of a file to be
// stored has a character that the ANSI code page cannot hold.
int PutFiles(DevicePanel& panel, PanelItem* items, int count, int move, int opMode,
             const char* sourceFolder = nullptr);
// Stores the local file into memory under the entry's Name, or, while that
// is empty, under the local file's own name; entry then names the stored file.
bool Upload(DeviceEntry& entry, const String& localPath, unsigned size, int memory);
