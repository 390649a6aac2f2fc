// The process-wide connection to the player: the device library's object,
// the system-wide busy lock, the monitor window and the ready flag.
#pragma once

#include <windows.h>

#include "device/usb_ctrl.h"

extern UsbCtrl* Device;
extern HANDLE BusyLock;
extern volatile bool DeviceReady;
extern char PlayerName[255];
extern HWND MonitorWindow;

bool ConnectDevice();
void DisconnectDevice();

// Makes the host re-read and redraw the active panel and redraw the other
// one, as the screen behind a box needs; a panel whose listing was read anew
// is shown by DevicePanel::ShowOnHost.
void RefreshPanels();

// Starts the monitor thread and waits, for a bounded time, until the library
// knows its window: the library takes no other call while a command runs.
void StartMonitorThread();
