/*
 * Measures the plugin's per-file overheads as averages over many repetitions, and provides a
 * window that counts progress messages. That window lives on its own thread, which creates it,
 * pumps its messages and ends once it is closed.
 */
#include "bench/step_costs.h"

#include <windows.h>

#include "bench/measure.h"
#include "bench/sim_device.h"
#include "device/connection.h"
#include "device/device_job.h"
#include "device/progress_routing.h"

namespace {

const int STEPS = 200;
const int POLLS = 200;

}  // namespace

double StepThreadsMs() {
    if (BusyLock) return 0;  // a worker would then run a real command
    double start = NowMs();
    for (int i = 0; i < STEPS; ++i) {
        DeviceJob job = {};
        job.Command = JOB_ERASE;
        RunWithWatcher(job);
    }
    double ms = (NowMs() - start) / STEPS;
    // The average is already taken, so ending the threads is not timed.
    EndDeviceThreads();
    return ms;
}

double EscPollMs() {
    double start = NowMs();
    for (int i = 0; i < POLLS; ++i) EscPressed();
    return (NowMs() - start) / POLLS;
}

// Static because the window procedure receives no object; all instances share this count.
volatile long NotifyWindow::taken;

NotifyWindow::NotifyWindow() {
    ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    if (thread) WaitForSingleObject(ready, 10000);
}

NotifyWindow::~NotifyWindow() {
    // Only the owning thread may destroy a window, so it is asked to: WM_CLOSE leads to
    // WM_DESTROY, the quit message and the end of Run.
    if (window) PostMessageA(window, WM_CLOSE, 0, 0);
    if (thread) {
        WaitForSingleObject(thread, 10000);
        CloseHandle(thread);
    }
    CloseHandle(ready);
}

void NotifyWindow::Attach(SimDevice& device) {
    taken = 0;
    device->SetNotifyWindow(window);
}

void NotifyWindow::Detach(SimDevice& device) { device->SetNotifyWindow(nullptr); }

DWORD WINAPI NotifyWindow::Run(LPVOID parameter) {
    NotifyWindow& self = *static_cast<NotifyWindow*>(parameter);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = Take;
    windowClass.lpszClassName = "BenchNotifyWnd";
    RegisterClassA(&windowClass);
    self.window = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // Set even when creation failed, so the constructor does not wait out its ten seconds and Ok()
    // reports the failure.
    SetEvent(self.ready);
    MSG message;
    while (self.window && GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}

LRESULT CALLBACK NotifyWindow::Take(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DEVICE_PROGRESS) {
        ++taken;
        return 0;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}
