// The lines the plugin registers in the FAR 3 host's disks, plugins and
// configuration menus, each with its GUID. The host gives disks menu
// hotkeys itself.
#pragma once

#include "far3/far3_api.h"

void FreeMenuStrings();
void FillPluginInfo(far3::PluginInfo& info);
