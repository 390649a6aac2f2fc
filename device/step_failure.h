// Why a step on the player failed, as far as the plugin can tell: the
// device library gives no reason, so the plugin looks at what it can see.
#pragma once

#include <windows.h>

enum FailureCause {
    CAUSE_STOPPED,      // stopped by the user: Esc, or the player given up
    CAUSE_NO_ANSWER,    // the player no longer answers
    CAUSE_MEMORY_FULL,  // Memory has no room for the file
    CAUSE_CANNOT_READ,  // the local file; SystemError says why
    CAUSE_CANNOT_WRITE,
    CAUSE_REFUSED,      // the player answers but did not do it
    CAUSE_SHORT_COPY,   // the copy came out with Got bytes of Expected
    CAUSE_NAME_REFUSED, // the stored copy could not be given its name
    CAUSE_SYSTEM,       // a local step; SystemError says why
    CAUSE_NOT_KNOWN_STORED, // the upload left no one new file of its size
};

struct StepFailure {
    int Cause;
    DWORD SystemError;
    int Memory;
    unsigned Expected;
    unsigned Got;
};

// A failed device command: cancelled, or the player gone, or refused.
StepFailure DeviceFailure(bool cancelled);
StepFailure LocalFailure(int cause, DWORD systemError);
StepFailure ShortCopy(unsigned expected, unsigned got);

// Whether the player still answers, as the library tells: a player always
// reports a memory, so sizes of nothing but zeros mean that it is gone.
bool PlayerAnswers();
