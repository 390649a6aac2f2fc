#include "device/connection.h"
#include "device/progress_routing.h"

// The window, published by the monitor thread once it exists; read through
// KnownMonitorWindow by the other threads.
static HWND volatile MonitorWindow;
// Set by the monitor thread once its window exists.
static HANDLE MonitorReady;
// The thread making the window, kept so that a connect does not start a
// second one while the first is still on its way.
static HANDLE MonitorThreadHandle;
// Written by the device worker only.
static bool NotifyWindowTold;
enum { MONITOR_READY_WAIT_MS = 2000 };

HWND KnownMonitorWindow() {
    return static_cast<HWND>(InterlockedCompareExchangePointer(
        reinterpret_cast<PVOID volatile*>(&MonitorWindow), nullptr, nullptr));
}

static DWORD WINAPI MonitorThread(LPVOID windowSlot) {
    // The thread runs until the process ends, while the host unloads the
    // module at its exit: the module stays mapped for the thread's message
    // loop and the window procedure, which may still have messages to take.
    HMODULE self;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCSTR>(&MonitorWndProc), &self);
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MonitorWndProc;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(6);
    windowClass.lpszClassName = "MonitorWnd";
    RegisterClassA(&windowClass);

    HWND window = CreateWindowExA(0, "MonitorWnd", "MonitorWindow - Should not to see me",
                                  WS_OVERLAPPEDWINDOW, 10, 10, 400, 300, nullptr, nullptr, nullptr,
                                  nullptr);
    if (!window) return 1;
    InterlockedExchangePointer(static_cast<PVOID volatile*>(windowSlot), window);
    if (MonitorReady) SetEvent(MonitorReady);

    MSG message = {};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<DWORD>(message.wParam);
}

void StartMonitorThread() {
    if (KnownMonitorWindow()) return;
    if (MonitorThreadHandle) {
        if (WaitForSingleObject(MonitorThreadHandle, 0) == WAIT_TIMEOUT) return;
        // It ended without a window: a new thread tries again.
        CloseHandle(MonitorThreadHandle);
        MonitorThreadHandle = nullptr;
    }
    if (!MonitorReady) MonitorReady = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    MonitorThreadHandle =
        CreateThread(nullptr, 0, MonitorThread, const_cast<HWND*>(&MonitorWindow), 0, nullptr);
    if (!MonitorThreadHandle) return;
    // A thread that ends without a window, or one that takes too long, does
    // not hold the connect up: the window is then told at a later command.
    HANDLE ready[2] = {MonitorThreadHandle, MonitorReady};
    WaitForMultipleObjects(MonitorReady ? 2 : 1, ready, FALSE, MONITOR_READY_WAIT_MS);
}

// Told once per process: the library keeps the window for objects made
// later. The worker tells it before a command, so that the call never
// meets another one inside the library.
void TellNotifyWindow() {
    if (NotifyWindowTold || !Device) return;
    HWND window = KnownMonitorWindow();
    if (!window) return;
    Device->SetNotifyWindow(window);
    NotifyWindowTold = true;
}
