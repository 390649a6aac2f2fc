// The state of the running transfer, drawn by the progress display.
#pragma once

#include <windows.h>

#include "device/transfer_rate.h"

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
    // The operation's time line, from the tick count: a change of the
    // clock (daylight saving, a time sync) does not move it.
    TransferRate Rate;
    // When the console title was last set; none yet in this operation
    // while TitleShown is false.
    DWORD TitleTick;
    bool TitleShown;
    // The last step was stopped with Esc: a failure nobody needs to be told of.
    bool StepCancelled;

    // An operation begins: nothing done, its time from now on.
    void Begin() {
        TotalDone = 0;
        Rate.Begin(GetTickCount());
        TitleShown = false;
    }
};
