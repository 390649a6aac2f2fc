#include "device/device_job.h"

#include "device/connection.h"
#include "device/device_panel.h"
#include "device/interrupt_question.h"
#include "device/kept_thread.h"
#include "device/progress_routing.h"
#include "host/host.h"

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

// Kept between jobs: starting and joining a thread pair for every step
// would cost more than a small file's transfer.
static KeptThread Worker;
static KeptThread Watcher;

static void DeviceWorker(void* parameter) {
    DeviceJob& job = *static_cast<DeviceJob*>(parameter);
    if (WaitForSingleObject(BusyLock, INFINITE) == WAIT_FAILED) {
        job.Result = 1;
        job.Busy = false;
        return;
    }
    if (!job.Cancelled) TellNotifyWindow();
    job.Result = job.Cancelled ? 1 : RunCommand(job);
    // Queued behind the command's last progress messages, while the step is
    // still being handed back.
    if (job.Progress) PostProgressFlush();
    job.Busy = false;
    ReleaseMutex(BusyLock);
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

// The performance counter: the tick count steps by 16 ms under wine, too
// coarse beside the poll's period and the latency it allows.
static LONGLONG NowMs() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return now.QuadPart * 1000 / frequency.QuadPart;
}

// The last look at the console, kept across steps: under wine a look takes
// half a millisecond, and a run of short steps needs one look a period, not
// one a step. A step that begins soon after a look still gets its next one
// within the period.
static LONGLONG LastEscPoll;

// The library drops an abort that comes before its command has begun, so
// the abort is repeated until the worker is done with the job; only then is
// the outcome known. A command that finished before the abort took effect
// keeps its success.
static void CancelJob(DeviceJob& job) {
    if (job.Progress) job.Progress->Cancelling = true;
    job.Cancelled = true;
    do
        Device->Abort();
    while (!Worker.WaitDone(ABORT_REPEAT_MS));
    if (job.Result != 0) job.Result = 1;
    if (job.Progress) job.Progress->Cancelling = false;
}

// The command runs on while the question is up; its progress is counted
// and drawn again once the question is answered.
static bool AskedToStop(DeviceJob& job) {
    if (!job.Progress || !job.Progress->InterruptAsks) return true;
    HoldProgress(*job.Progress, true);
    bool stop = ConfirmInterrupt(true);
    HoldProgress(*job.Progress, false);
    return stop;
}

static void CancelWatcher(void* parameter) {
    DeviceJob& job = *static_cast<DeviceJob*>(parameter);
    while (job.Busy) {
        LONGLONG since = NowMs() - LastEscPoll;
        if (since < ESC_POLL_MS) {
            // A wait on the worker rather than a sleep: the step ends when
            // its command does, not at the next look.
            Worker.WaitDone(static_cast<DWORD>(ESC_POLL_MS - since));
            continue;
        }
        LastEscPoll = NowMs();
        if (EscPressed() && AskedToStop(job)) {
            CancelJob(job);
            // A command that ended while the question was up kept its
            // success: the operation stops at its next step.
            if (job.Progress) job.Progress->Interrupted = true;
            return;
        }
    }
}

bool StartDeviceWorker(DeviceJob& job) {
    job.Busy = true;
    if (Worker.Hand(DeviceWorker, &job)) return true;
    job.Result = 1;
    job.Busy = false;
    return false;
}

bool WaitForDeviceWorker(DWORD ms) { return Worker.WaitDone(ms); }

void RunWithWatcher(DeviceJob& job) {
    if (!StartDeviceWorker(job)) return;
    // In the host's own operations the host reads the console itself, on its
    // own thread: a look here could take an event it has seen and is about
    // to read, and the host would then wait for another.
    bool watching = !job.Quiet && Watcher.Hand(CancelWatcher, &job);
    Worker.WaitDone(INFINITE);
    if (watching) Watcher.WaitDone(INFINITE);
}

void EndDeviceThreads() {
    Watcher.End();
    Worker.End();
}

void ReadInterruptSetting(TransferProgress& progress) {
    if (progress.InterruptAskKnown) return;
    progress.InterruptAsks = !progress.Quiet && CurrentHost->Confirms(CONFIRM_INTERRUPT);
    progress.InterruptAskKnown = true;
}

bool RunDeviceStep(DevicePanel* panel, int command, int memory, DWORD fileNumber, const char* path,
                   int kind, const char* name, const char* toName, unsigned fileSize) {
    DeviceJob job = {};
    job.Command = command;
    job.Memory = memory;
    job.FileNumber = fileNumber;
    lstrcpynA(job.Path, path ? path : "", sizeof job.Path);
    job.Progress = &panel->Progress;
    job.Quiet = panel->Progress.Quiet;
    TransferProgress& progress = panel->Progress;
    ReadInterruptSetting(progress);
    // Stopped by an interrupt the user confirmed as the last step ended.
    job.Cancelled = progress.Interrupted;

    progress.Kind = kind;
    progress.Name = name;
    progress.ToName = toName;
    progress.FileSize = fileSize;
    progress.FileDone = 0;
    progress.Cancelling = false;
    progress.Rate.Resume(GetTickCount());

    DeviceLibrary::TakeEnded();
    AttachProgress(panel);
    RunWithWatcher(job);
    // What the library posted during the step is drawn now; later messages
    // are dropped, since the step's names are about to go.
    DetachProgress();
    if (job.Result != 0) {
        // What the failed command left on the player is not known.
        panel->Numbers.Forget();
        panel->EndFailedStep();
    }
    progress.StepCancelled = job.Cancelled && job.Result != 0;
    return job.Result == 0;
}
