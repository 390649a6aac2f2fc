// What a plugin's file step adds to the bare library call, each part
// measured alone, so that the transfer figures can be read against them.
#pragma once

#include <windows.h>

class SimDevice;

// One step's worker and Esc watcher threads, started and ended, in
// milliseconds: the plugin's own StartDeviceWorker and CancelWatcher, with
// no busy lock so that the worker ends at once.
double StepThreadsMs();
// One look at the console input for Esc (the plugin's EscPressed).
double EscPollMs();

// Progress messages to a window that only takes them (nothing is drawn),
// as the library sends them once the plugin has named its window.
class NotifyWindow {
public:
    NotifyWindow();
    ~NotifyWindow();
    NotifyWindow(const NotifyWindow&) = delete;
    NotifyWindow& operator=(const NotifyWindow&) = delete;

    bool Ok() const { return window != nullptr; }
    // Until Detach, the library posts its progress to this window.
    void Attach(SimDevice& device);
    void Detach(SimDevice& device);
    long Taken() const { return taken; }

private:
    static DWORD WINAPI Run(LPVOID self);
    static LRESULT CALLBACK Take(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HANDLE thread = nullptr;
    HANDLE ready = nullptr;
    HWND window = nullptr;
    static volatile long taken;
};
