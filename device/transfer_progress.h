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
    ULONGLONG TotalSize;  // files under 4 GB each can add up to more
    unsigned FileDone;
    ULONGLONG TotalDone;
    SYSTEMTIME StartTime;
    // The last step was stopped with Esc: a failure nobody needs to be told of.
    bool StepCancelled;
};
