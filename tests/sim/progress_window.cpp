/*
 * Collects progress messages in a window whose own thread runs the message loop, so that they are
 * handled while the test thread is busy in a library call. The window procedure appends each count
 * to Counts and Take swaps the list out, both under Lock. Take first posts a flush message and
 * waits until the window has handled it.
 */
#include "progress_window.h"

#include <mutex>
#include <numeric>

namespace {

const UINT PROGRESS_MESSAGE = WM_USER + 10;
// Posted behind the library's messages: when it is handled, all before it are.
const UINT FLUSH_MESSAGE = WM_APP + 1;

std::mutex Lock;
std::vector<uint32_t> Counts;
HANDLE Flushed;
HANDLE Ready;
HWND Window;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == PROGRESS_MESSAGE) {
        std::lock_guard<std::mutex> hold(Lock);
        Counts.push_back(static_cast<uint32_t>(wParam));
        return 0;
    }
    if (message == FLUSH_MESSAGE) {
        SetEvent(Flushed);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

DWORD WINAPI Run(void*) {
    WNDCLASSA type = {};
    type.lpfnWndProc = Procedure;
    type.lpszClassName = "SimProgressWindow";
    RegisterClassA(&type);
    Window = CreateWindowExA(0, type.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                             nullptr, nullptr);
    // Signalled even when no window could be made; Handle then returns null instead of waiting for
    // its full limit.
    SetEvent(Ready);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}

}  // namespace

HWND ProgressWindow::Handle() {
    // The static initializer runs once, so later calls return the same window. Flushed resets
    // itself after each wait, which makes every Take wait for its own flush. Closing the thread's
    // handle does not end the thread.
    static bool started = [] {
        Flushed = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        Ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        CloseHandle(CreateThread(nullptr, 0, Run, nullptr, 0, nullptr));
        WaitForSingleObject(Ready, 10000);
        return true;
    }();
    (void)started;
    return Window;
}

std::vector<uint32_t> ProgressWindow::Take() {
    if (Handle() && PostMessageA(Handle(), FLUSH_MESSAGE, 0, 0)) WaitForSingleObject(Flushed, 10000);
    std::lock_guard<std::mutex> hold(Lock);
    std::vector<uint32_t> taken;
    taken.swap(Counts);
    return taken;
}

uint64_t ProgressWindow::Sum(const std::vector<uint32_t>& counts) {
    // The 64-bit start value keeps the sum from wrapping at 32 bits.
    return std::accumulate(counts.begin(), counts.end(), uint64_t(0));
}
