// The simulated library driven directly, through the plugin's own binding:
// the reference that the plugin's figures are set against.
#pragma once

#include <string>

#include "device/usb_ctrl.h"

// Names the player folder for this process and the hosts it starts, and
// puts the simulated library on their DLL search path, where the plugin
// finds it as where the player's software installed it.
void UseSimPlayer(const std::string& playerFolder);

// A bound, created and connected library object.
class SimDevice {
public:
    SimDevice();
    ~SimDevice();
    SimDevice(const SimDevice&) = delete;
    SimDevice& operator=(const SimDevice&) = delete;

    bool Ok() const { return device != nullptr; }
    UsbCtrl* operator->() const { return device; }
    // The find walk of memory 0, then memory 1: the number of files found.
    int WalkBothMemories();

private:
    UsbCtrl* device = nullptr;
};
