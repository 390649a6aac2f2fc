// The progress box and console title of a running device step, drawn on the
// monitor thread from the library's progress messages.
#pragma once

#include <windows.h>

#include "device/transfer_progress.h"

class DevicePanel;

enum { WM_DEVICE_PROGRESS = WM_USER + 10 };

// Counts the bytes of one progress message and redraws the box and the
// console title.
void DrawProgress(TransferProgress& progress, unsigned bytes);

LRESULT CALLBACK MonitorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The panel whose step runs receives the progress messages; with no step
// attached they are dropped. Detaching first lets the monitor thread draw
// the messages queued so far, then waits for a drawing in progress.
void AttachProgress(DevicePanel* panel);
void DetachProgress();
