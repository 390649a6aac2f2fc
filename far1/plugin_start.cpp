#include "far1/plugin_start.h"

#include <string.h>

#include "device/device_panel.h"
#include "far1/far_services.h"
#include "far1/host_adapter.h"
#include "far1/menu_strings.h"
#include "tools/configure.h"
#include "tools/plugin_lifecycle.h"
#include "tools/plugins_menu.h"

void StartFar1Plugin(const PluginStartupInfo& info) {
    size_t size = info.StructSize < static_cast<int>(sizeof HostServices) ? info.StructSize : sizeof HostServices;
    memcpy(&HostServices, &info, size);
    UseFar1Host();
    StartPlugin();
    MakeMenuLists();
}

static HANDLE HandleOf(DevicePanel* panel) { return panel ? static_cast<HANDLE>(panel) : INVALID_HANDLE_VALUE; }

HANDLE OpenFar1Panel(int openFrom) {
    if (openFrom == OPEN_PLUGINSMENU) return HandleOf(PluginsMenu());
    // "mpio:" on the command line opens the panel; what follows the colon
    // names nothing on a player without folders, and is not looked at.
    if (openFrom == OPEN_DISKMENU || openFrom == OPEN_COMMANDLINE) return HandleOf(OpenDevicePanel());
    return INVALID_HANDLE_VALUE;
}

// The 1.70 host lists the disks menu line under the hotkey the plugin gives.
int ConfigureFar1Plugin() {
    if (!RunConfigureDialog(true)) return FALSE;
    RebuildMenuStrings();
    return TRUE;
}

void StopFar1Plugin() {
    FreeMenuLists();
    StopPlugin();
}
