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

enum { ABORT_REPEAT_MS = 10 };

LONG Read(volatile LONG& value) { return InterlockedCompareExchange(&value, 0, 0); }

// The library drops an abort that comes before its command has begun, so
// it is repeated until the command has returned.
void StopCommand(LONG sequence) {
    while (Read(Running) == sequence) {
        EnterCriticalSection(&DeviceGuard);
        if (RunningDevice) RunningDevice->Abort();
        LeaveCriticalSection(&DeviceGuard);
        Sleep(ABORT_REPEAT_MS);
    }
}

DWORD WINAPI ServeAborts(LPVOID pipe) {
    FrameHeader header;
    FrameBuffer body;
    ChannelRequest request;
    while (ReadFrame(static_cast<HANDLE>(pipe), header, body, CHANNEL_REQUEST_MAX)) {
        if (!DecodeRequest(header, body.Data(), request) || request.Kind != CHANNEL_ABORT) continue;
        InterlockedExchange(&Aborted, static_cast<LONG>(request.Sequence));
        StopCommand(static_cast<LONG>(request.Sequence));
    }
    return 0;
}

}  // namespace

bool StartAbortService(HANDLE aborts) {
    InitializeCriticalSection(&DeviceGuard);
    HANDLE thread = CreateThread(nullptr, 0, ServeAborts, aborts, 0, nullptr);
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
