// One device command handed to the device worker, and the sequence by which
// a file step runs it with the Esc watcher. Both threads are kept from the
// first job until the plugin ends, across closed panels and connections:
// a pair started again at every open would cost more than the open's
// library calls.
#pragma once

#include <windows.h>

#include "device/transfer_progress.h"

class DevicePanel;

enum DeviceCommand {
    JOB_CONNECT = 0,
    JOB_DOWNLOAD = 1,
    JOB_UPLOAD = 2,
    JOB_ERASE = 3,
    JOB_FORMAT = 4,
};

struct DeviceJob {
    int Command;
    int Memory;
    DWORD FileNumber;
    int Result;
    volatile bool Busy;
    char Path[MAX_PATH];
    // The progress of the panel whose step runs: the watcher marks it
    // cancelling. None for a connect.
    TransferProgress* Progress;
    // Set by the watcher on Esc: a worker that has not begun the command
    // yet leaves it undone.
    volatile bool Cancelled;
    // A step of one of the host's own operations: no Esc watcher.
    bool Quiet;
};

bool EscPressed();

// Hands a filled job to the worker (Busy is set here, before the worker
// sees it). False when no worker could be started; the job then failed.
bool StartDeviceWorker(DeviceJob& job);
// True once the worker has returned from the job handed last and let the
// busy lock go; waits at most ms.
bool WaitForDeviceWorker(DWORD ms);

// Runs a filled job on the worker with the Esc watcher, unless quiet, and
// waits for both.
void RunWithWatcher(DeviceJob& job);

// Ends the worker and the watcher, which wait between jobs, before the host
// unloads the module; the next job starts them again.
void EndDeviceThreads();

// Whether Esc asks the host's interrupt question in this operation; read on
// the host's thread before the first step, since the watcher asks.
void ReadInterruptSetting(TransferProgress& progress);

// Runs one file step on panel's progress; true when the command succeeded.
bool RunDeviceStep(DevicePanel* panel, int command, int memory, DWORD fileNumber, const char* path,
                   int kind, const char* name, const char* toName, unsigned fileSize);
