// The state of the running transfer, drawn by the progress display.
#pragma once

#include <windows.h>

enum ProgressKind {
    ProgressDownload = 1,
    ProgressUpload = 2,
    ProgressErase = 3,
    ProgressFormat = 4,
};

struct TransferProgress {
    int Kind;
    int Move;
    volatile bool Cancelling;
    const char* Name;
    const char* ToName;
    unsigned FileSize;
    unsigned TotalSize;
    unsigned FileDone;
    unsigned TotalDone;
    SYSTEMTIME StartTime;
    // The last step was stopped with Esc: a failure nobody needs to be told of.
    bool StepCancelled;
};
