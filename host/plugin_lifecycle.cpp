#include "host/plugin_lifecycle.h"

#include <string.h>

#include "core/string.h"
#include "device/connection.h"
#include "device/device_job.h"
#include "device/device_panel.h"
#include "host/host_services.h"
#include "host/menu_strings.h"
#include "host/settings.h"
#include "tools/plugins_menu.h"

void StartPlugin(const PluginStartupInfo& info) {
    CoInitialize(nullptr);
    size_t size = info.StructSize < static_cast<int>(sizeof HostServices) ? info.StructSize : sizeof HostServices;
    memcpy(&HostServices, &info, size);
    LoadSettings();
    MakeMenuLists();
}

HANDLE OpenPanel(int openFrom) {
    if (openFrom == OPEN_PLUGINSMENU) return PluginsMenu();
    if (openFrom != OPEN_DISKMENU || !ConnectDevice()) return INVALID_HANDLE_VALUE;
    DevicePanel* panel = new DevicePanel;
    return panel ? static_cast<HANDLE>(panel) : INVALID_HANDLE_VALUE;
}

void ClosePanel(HANDLE panel) { delete static_cast<DevicePanel*>(panel); }

// The device threads run the module's code: they end before the host
// unloads it. Whatever is still connected is let go, the busy lock with it.
void StopPlugin() {
    EndDeviceThreads();
    DisconnectDevice();
    FreeMenuLists();
    ReleaseSharedEmptyRep();
    CoUninitialize();
}
