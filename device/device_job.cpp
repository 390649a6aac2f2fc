#include "device/device_job.h"

#include "device/connection.h"
#include "device/device_panel.h"
#include "device/progress_routing.h"

static int RunCommand(DeviceJob& job) {
    switch (job.Command) {
    case JOB_CONNECT:
        return Device->Connect(job.Path);
    case JOB_DOWNLOAD:
        return Device->DownloadFile(job.Memory, job.FileNumber, job.Path);
    case JOB_UPLOAD:
        return Device->UploadFile(job.Memory, job.Path);
    case JOB_ERASE:
        return Device->EraseFile(job.Memory, job.FileNumber);
    case JOB_FORMAT:
        return job.Memory == 0 ? Device->FormatInternal() : Device->FormatExternal();
    }
    return 1;
}

DWORD WINAPI DeviceWorker(LPVOID parameter) {
    DeviceJob& job = *static_cast<DeviceJob*>(parameter);
    if (WaitForSingleObject(BusyLock, INFINITE) == WAIT_FAILED) {
        job.Result = 1;
        job.Busy = false;
        return 0;
    }
    job.Result = job.Cancelled ? 1 : RunCommand(job);
    job.Busy = false;
    ReleaseMutex(BusyLock);
    return 0;
}

bool EscPressed() {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    bool seen = false;
    INPUT_RECORD event;
    DWORD read;
    // Every pending event is consumed: keys typed during a command are lost.
    while (PeekConsoleInputA(input, &event, 1, &read) && read == 1) {
        if (!ReadConsoleInputA(input, &event, 1, &read)) break;
        if (event.EventType == KEY_EVENT && event.Event.KeyEvent.bKeyDown &&
            event.Event.KeyEvent.wVirtualKeyCode == VK_ESCAPE)
            seen = true;
    }
    return seen;
}

enum { ESC_POLL_MS = 300, ABORT_REPEAT_MS = 100 };

// The library drops an abort that comes before its command has begun, so
// the abort is repeated until the worker has ended; only then is the
// outcome known. A command that finished before the abort took effect keeps
// its success.
static void CancelJob(DeviceJob& job) {
    if (job.Progress) job.Progress->Cancelling = true;
    job.Cancelled = true;
    do
        Device->Abort();
    while (WaitForSingleObject(job.Thread, ABORT_REPEAT_MS) == WAIT_TIMEOUT);
    if (job.Result != 0) job.Result = 1;
    if (job.Progress) job.Progress->Cancelling = false;
}

DWORD WINAPI CancelWatcher(LPVOID parameter) {
    DeviceJob& job = *static_cast<DeviceJob*>(parameter);
    while (job.Busy) {
        if (EscPressed()) {
            CancelJob(job);
            return 0;
        }
        // A wait on the worker rather than a sleep: the step ends when its
        // command does, not up to 300 ms later at the next poll.
        WaitForSingleObject(job.Thread, ESC_POLL_MS);
    }
    return 0;
}

bool StartDeviceWorker(DeviceJob& job) {
    job.Busy = true;
    job.Thread = CreateThread(nullptr, 0, DeviceWorker, &job, 0, &job.ThreadId);
    if (job.Thread) return true;
    job.Result = 1;
    job.Busy = false;
    return false;
}

void RunWithWatcher(DeviceJob& job) {
    if (!StartDeviceWorker(job)) return;
    HANDLE watcher = CreateThread(nullptr, 0, CancelWatcher, &job, 0, nullptr);
    WaitForSingleObject(job.Thread, INFINITE);
    // The watcher waits on the worker's handle: it is closed only after the
    // watcher has ended.
    if (watcher) {
        WaitForSingleObject(watcher, INFINITE);
        CloseHandle(watcher);
    }
    CloseHandle(job.Thread);
}

bool RunDeviceStep(DevicePanel* panel, int command, int memory, DWORD fileNumber, const char* path,
                   int kind, const char* name, const char* toName, unsigned fileSize) {
    DeviceJob job = {};
    job.Command = command;
    job.Memory = memory;
    job.FileNumber = fileNumber;
    lstrcpynA(job.Path, path ? path : "", sizeof job.Path);
    job.Progress = &panel->Progress;

    TransferProgress& progress = panel->Progress;
    progress.Kind = kind;
    progress.Name = name;
    progress.ToName = toName;
    progress.FileSize = fileSize;
    progress.FileDone = 0;
    progress.Cancelling = false;

    AttachProgress(panel);
    RunWithWatcher(job);
    // What the library posted during the step is drawn now; later messages
    // are dropped, since the step's names are about to go.
    DetachProgress();
    progress.StepCancelled = job.Cancelled && job.Result != 0;
    return job.Result == 0;
}
