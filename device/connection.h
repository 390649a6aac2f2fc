// The process-wide connection to the player: the device library's object,
// the system-wide busy lock, the monitor window and the ready flag.
#pragma once

#include <windows.h>

#include "device/device_library.h"

extern DeviceLibrary* Device;
extern HANDLE BusyLock;
extern volatile bool DeviceReady;
extern char PlayerName[255];
// Rises at every connect: what was read of the player before is stale.
extern unsigned ConnectCount;

bool ConnectDevice();
void DisconnectDevice();

// Makes the host re-read and redraw the active panel and redraw the other
// one, as the screen behind a box needs; a panel whose listing was read anew
// is shown by DevicePanel::ShowOnHost.
void RefreshPanels();

// Starts the monitor thread, unless its window exists or is on its way, and
// waits, for a bounded time, until the window exists: the first connect
// then tells the library of it.
void StartMonitorThread();
// The monitor window once it exists, or none; any thread.
HWND KnownMonitorWindow();
// Tells the library of the monitor window, once it exists, if it has not
// been told; the device worker's, before each command.
void TellNotifyWindow();
