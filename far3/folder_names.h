// A folder to be copied onto the player is refused whole when a name inside
// it has no place in the code page: the shared walk reads the folder's
// names through that code page, and the player keeps names in it only.
#pragma once

#include "far3/far3_api.h"
#include "host/panel_item.h"

// Marks each folder item with such a name inside unrepresentable, and names
// that file in it (its path below the source folder, as far as the code
// page holds it). sourceFolder: where the host's items are.
void MarkFoldersWithUnheldNames(const wchar_t* sourceFolder, const far3::PluginPanelItem* hostItems, PanelItem* items,
                                int count);
