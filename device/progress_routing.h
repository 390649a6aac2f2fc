// The library's progress messages reach the monitor window on the monitor
// thread; they are handed to the panel whose step runs, which draws them.
#pragma once

#include <windows.h>

class DevicePanel;
struct TransferProgress;

enum { WM_DEVICE_PROGRESS = WM_USER + 10 };

LRESULT CALLBACK MonitorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The panel whose step runs receives the progress messages; with no step
// attached they are dropped. Detaching first lets the monitor thread draw
// the messages queued so far, then waits for a drawing in progress.
void AttachProgress(DevicePanel* panel);
void DetachProgress();
// The worker's, as soon as its command returns: the mark that the monitor
// thread has drawn the command's messages is queued behind them then, and
// reached while the worker hands the step back. Detaching waits for it.
void PostProgressFlush();
// Holds the drawing of progress while a question is up on another thread:
// once this returns, no drawing is under way and none starts until the
// hold ends. The messages are counted meanwhile.
void HoldProgress(TransferProgress& progress, bool held);
