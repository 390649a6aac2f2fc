#include "device_process/abort_service.h"

#include "channel/channel_messages.h"
#include "channel/pipe_frames.h"
#include "device/usb_ctrl.h"

namespace {

// The number of the command that runs (0: none) and of the last one asked
// to stop; each side writes its own first and reads the other's after, so
// an abort and its command never miss each other.
volatile LONG Running;
volatile LONG Aborted;
// The running command's object, guarded: the abort never reaches an object
// after its command has returned.
UsbCtrl* RunningDevice;
CRITICAL_SECTION DeviceGuard;

LONG Read(volatile LONG& value) { return InterlockedCompareExchange(&value, 0, 0); }

struct AbortPipe {
    HANDLE aborts;
    HANDLE seen;
};
AbortPipe Pipe;

// Each abort is told as seen at once, whatever the library then takes: the
// plugin knows by it that this process still answers. The plugin repeats
// an abort the library dropped because its command had not begun.
DWORD WINAPI ServeAborts(LPVOID) {
    FrameHeader header;
    FrameBuffer body;
    ChannelRequest request;
    while (ReadFrame(Pipe.aborts, header, body, CHANNEL_REQUEST_MAX)) {
        if (!DecodeRequest(header, body.Data(), request) || request.Kind != CHANNEL_ABORT) continue;
        InterlockedExchange(&Aborted, static_cast<LONG>(request.Sequence));
        SetEvent(Pipe.seen);
        EnterCriticalSection(&DeviceGuard);
        if (RunningDevice && Read(Running) == static_cast<LONG>(request.Sequence)) RunningDevice->Abort();
        LeaveCriticalSection(&DeviceGuard);
    }
    return 0;
}

}  // namespace

bool StartAbortService(HANDLE aborts, HANDLE seen) {
    InitializeCriticalSection(&DeviceGuard);
    Pipe.aborts = aborts;
    Pipe.seen = seen;
    HANDLE thread = CreateThread(nullptr, 0, ServeAborts, nullptr, 0, nullptr);
    if (!thread) return false;
    CloseHandle(thread);
    return true;
}

bool BeginCommand(DWORD sequence, UsbCtrl* device) {
    EnterCriticalSection(&DeviceGuard);
    RunningDevice = device;
    LeaveCriticalSection(&DeviceGuard);
    InterlockedExchange(&Running, static_cast<LONG>(sequence));
    return Read(Aborted) != static_cast<LONG>(sequence);
}

void EndCommand() {
    InterlockedExchange(&Running, 0);
    EnterCriticalSection(&DeviceGuard);
    RunningDevice = nullptr;
    LeaveCriticalSection(&DeviceGuard);
}
