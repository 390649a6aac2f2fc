// One device command handed to a worker thread, and the sequence by which a
// file step runs it with the Esc watcher.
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
    HANDLE Thread;
    DWORD ThreadId;
    int Command;
    int Memory;
    DWORD FileNumber;
    int Result;
    volatile bool Busy;
    char Path[MAX_PATH];
    // The progress of the panel whose step runs: the watcher marks it
    // cancelling. None for a connect or a format.
    TransferProgress* Progress;
    // Set by the watcher on Esc: a worker that has not begun the command
    // yet leaves it undone.
    volatile bool Cancelled;
};

DWORD WINAPI DeviceWorker(LPVOID job);
DWORD WINAPI CancelWatcher(LPVOID job);
bool EscPressed();

// Starts the worker on a filled job (Busy is set here, before the thread).
// False when no thread could be started; the job then failed.
bool StartDeviceWorker(DeviceJob& job);

// Runs a filled job on the worker with the Esc watcher and waits for both.
void RunWithWatcher(DeviceJob& job);

// Runs one file step on panel's progress; true when the command succeeded.
bool RunDeviceStep(DevicePanel* panel, int command, int memory, DWORD fileNumber, const char* path,
                   int kind, const char* name, const char* toName, unsigned fileSize);
