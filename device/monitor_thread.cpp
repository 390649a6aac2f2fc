#include "device/connection.h"
#include "device/progress_routing.h"

// Set by the monitor thread once SetNotifyWindow has returned.
static HANDLE MonitorReady;
enum { MONITOR_READY_WAIT_MS = 2000 };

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
    *static_cast<HWND*>(windowSlot) = window;
    // Told once per process: the library keeps the window for objects made later.
    if (Device) Device->SetNotifyWindow(window);
    if (MonitorReady) SetEvent(MonitorReady);

    MSG message = {};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<DWORD>(message.wParam);
}

void StartMonitorThread() {
    if (!MonitorReady) MonitorReady = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (MonitorReady) ResetEvent(MonitorReady);
    HANDLE thread = CreateThread(nullptr, 0, MonitorThread, &MonitorWindow, 0, nullptr);
    if (!thread) return;
    // A thread that ends without a window, or one that takes too long, does
    // not hold the connect up.
    HANDLE ready[2] = {thread, MonitorReady};
    WaitForMultipleObjects(MonitorReady ? 2 : 1, ready, FALSE, MONITOR_READY_WAIT_MS);
    CloseHandle(thread);
}
