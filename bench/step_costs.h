// What a plugin's file step adds to the bare library call, each part
// measured alone, so that the transfer figures can be read against them.
#pragma once

#include <windows.h>

class SimDevice;

// One step handed to the kept worker and Esc watcher and waited for, in
// milliseconds: the plugin's own RunWithWatcher, with no busy lock so that
// the worker returns at once.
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
