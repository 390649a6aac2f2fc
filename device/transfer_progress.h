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
    // One of the host's own operations (its search, viewer, quick view or a
    // silent call): counted, never drawn, and no key is read meanwhile.
    bool Quiet;
    // Counted, not drawn, while the interrupt question is up.
    volatile bool Held;
    // Whether Esc asks first, read from the host once an operation's first
    // step runs.
    bool InterruptAskKnown;
    bool InterruptAsks;
    // The user confirmed the interrupt after the step had already ended:
    // the operation's next step stops it.
    volatile bool Interrupted;

    // An operation of the plugin's own, or of the host's when quiet, begins.
    void Start(bool quiet) {
        Quiet = quiet;
        Held = false;
        InterruptAskKnown = false;
        Interrupted = false;
        Begin();
    }

    // Back to the operation's totals after a step shown on its own, keeping
    // an interrupt the user confirmed meanwhile.
    void Restore(const TransferProgress& saved) {
        bool interrupted = Interrupted;
        *this = saved;
        Interrupted = interrupted;
    }

    // A part of the operation begins: nothing done, its time from now on.
    void Begin() {
        TotalDone = 0;
        Rate.Begin(GetTickCount());
        TitleShown = false;
    }
};
