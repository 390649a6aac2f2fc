#include "device/progress_routing.h"

#include "device/connection.h"
#include "device/device_panel.h"

// The panel whose step runs, guarded so that a message handled while the
// step ends never reaches names that are gone.
static CRITICAL_SECTION RunningLock;
static DevicePanel* RunningPanel;

// The lock is made by its first user, as the module has no static
// constructors: the host's thread and the monitor thread may both come
// first, and the one that wins makes it while the other waits.
enum { LOCK_NONE, LOCK_MAKING, LOCK_READY };
static volatile LONG RunningLockState;

static void EnterRunningLock() {
    if (InterlockedCompareExchange(&RunningLockState, LOCK_MAKING, LOCK_NONE) == LOCK_NONE) {
        InitializeCriticalSection(&RunningLock);
        InterlockedExchange(&RunningLockState, LOCK_READY);
    }
    while (InterlockedCompareExchange(&RunningLockState, LOCK_READY, LOCK_READY) != LOCK_READY) Sleep(0);
    EnterCriticalSection(&RunningLock);
}

static void SetRunningPanel(DevicePanel* panel) {
    EnterRunningLock();
    RunningPanel = panel;
    LeaveCriticalSection(&RunningLock);
}

void HoldProgress(TransferProgress& progress, bool held) {
    EnterRunningLock();
    progress.Held = held;
    LeaveCriticalSection(&RunningLock);
}

// Posted behind a step's last progress messages: when the monitor thread
// reaches it, it has drawn all of them.
enum { WM_PROGRESS_FLUSH = WM_APP + 1, FLUSH_WAIT_MS = 1000 };
static HANDLE Flushed;
// Set by the worker, read once it is done with the step.
static volatile bool FlushPosted;

void AttachProgress(DevicePanel* panel) {
    if (!Flushed) Flushed = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    SetRunningPanel(panel);
}

void PostProgressFlush() {
    HWND window = KnownMonitorWindow();
    FlushPosted = false;
    if (!window || !Flushed) return;
    ResetEvent(Flushed);
    FlushPosted = PostMessageA(window, WM_PROGRESS_FLUSH, 0, 0) != 0;
}

// The library posts its last messages just before its command returns: they
// are drawn before the step lets its names go, so its bar ends full.
void DetachProgress() {
    if (!FlushPosted) PostProgressFlush();
    if (FlushPosted) WaitForSingleObject(Flushed, FLUSH_WAIT_MS);
    FlushPosted = false;
    SetRunningPanel(nullptr);
}

// The progress messages queued right behind the one taken are counted with
// it, so that one drawing shows them all: the box is not drawn again for
// bytes that the next drawing shows anyway. Only the head of the queue is
// taken, so none comes from behind a step's flush.
static void TakeQueuedProgress(HWND window, unsigned& bytes, unsigned& messages) {
    MSG next;
    while (PeekMessageA(&next, window, 0, 0, PM_NOREMOVE) && next.message == WM_DEVICE_PROGRESS &&
           PeekMessageA(&next, window, WM_DEVICE_PROGRESS, WM_DEVICE_PROGRESS, PM_REMOVE)) {
        bytes += static_cast<unsigned>(next.wParam);
        ++messages;
    }
}

LRESULT CALLBACK MonitorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    // A device change is left alone: Windows tells of every device that
    // comes or goes, a mouse as much as the player. Whether the player is
    // gone, the library tells when it is asked next (PlayerAnswers).
    if (message == WM_PROGRESS_FLUSH) {
        SetEvent(Flushed);
        return 0;
    }
    if (message == WM_DEVICE_PROGRESS) {
        unsigned bytes = static_cast<unsigned>(wParam), messages = 1;
        TakeQueuedProgress(window, bytes, messages);
        EnterRunningLock();
        if (RunningPanel) RunningPanel->ShowProgress(bytes, messages);
        LeaveCriticalSection(&RunningLock);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
