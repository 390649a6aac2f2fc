#include "device/connection.h"
#include "device/progress_routing.h"

DWORD WINAPI MonitorThread(LPVOID windowSlot) {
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

    MSG message = {};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<DWORD>(message.wParam);
}
