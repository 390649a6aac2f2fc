/*
 * Points this process at a simulated player and drives the library object directly. UseSimPlayer
 * has to run before a SimDevice is constructed, because binding relies on the environment it sets.
 */
#include "bench/sim_device.h"

#include "bench/bench_paths.h"

void UseSimPlayer(const std::string& playerFolder) {
    SetEnvironmentVariableA("MPIO_SIM_PLAYER", playerFolder.c_str());
    static bool pathSet = false;
    // The player folder changes on every call, but PATH is extended once, so repeated calls do not
    // lengthen it.
    if (pathSet) return;
    char path[32768];
    DWORD length = GetEnvironmentVariableA("PATH", path, sizeof path);
    std::string searched = SimFolder() + (length && length < sizeof path ? ";" + std::string(path, length) : "");
    SetEnvironmentVariableA("PATH", searched.c_str());
    pathSet = true;
}

SimDevice::SimDevice() {
    if (!BindDeviceLibrary() || !(device = UsbCtrl::Create())) return;
    char name[260] = {};
    // Zero means connected; otherwise the object is destroyed and Ok() turns false.
    if (device->Connect(name) == 0) return;
    UsbCtrl::Destroy(device);
    device = nullptr;
}

SimDevice::~SimDevice() {
    if (device) UsbCtrl::Destroy(device);
}

int SimDevice::WalkBothMemories() {
    DeviceFindRecord record;
    int found = 0;
    for (int result = device->FindFirstInternal(&record); result == 0; result = device->FindNextInternal(&record))
        ++found;
    for (int result = device->FindFirstExternal(&record); result == 0; result = device->FindNextExternal(&record))
        ++found;
    return found;
}
