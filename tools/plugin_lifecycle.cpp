#include "tools/plugin_lifecycle.h"

#include "core/string.h"
#include "device/connection.h"
#include "device/device_job.h"
#include "device/device_panel.h"
#include "host/operation_title.h"
#include "tools/settings.h"

void StartPlugin() {
    CoInitialize(nullptr);
    LoadSettings();
}

DevicePanel* OpenDevicePanel() {
    OperationDisplayScope display;
    if (!ConnectDevice()) return nullptr;
    return new DevicePanel;
}

void ClosePanel(DevicePanel* panel) { delete panel; }

// The device threads run the module's code: they end before the host
// unloads it. Whatever is still connected is let go, the busy lock with it.
void StopPlugin() {
    EndDeviceThreads();
    DisconnectDevice();
    DeviceLibrary::Close();
    ReleaseSharedEmptyRep();
    CoUninitialize();
}
