/*
 * Turns a failed step into a StepFailure whose unused fields stay zero. A device failure is judged
 * by elimination, from the cancel flag, the device process and the memory sizes, while the other
 * two builders carry the caller's own evidence.
 */
#include "device/step_failure.h"

#include "device/connection.h"

bool PlayerAnswers() {
    if (!Device || !DeviceReady) return false;
    int internalSize = 0, internalFree = 0, externalSize = 0, externalFree = 0;
    // The sizes start at zero, so a call that fills in nothing counts as no answer.
    Device->GetMemorySizes(&internalSize, &internalFree, &externalSize, &externalFree);
    return internalSize != 0 || externalSize != 0;
}

StepFailure DeviceFailure(bool cancelled) {
    StepFailure failure = {};
    // A step whose device process ended did not reach the player, even when
    // a new process has connected since.
    bool ended = DeviceLibrary::TakeEnded();
    // The user's stop outranks the rest, and an ended process settles the cause without asking for
    // sizes.
    failure.Cause = cancelled ? CAUSE_STOPPED : !ended && PlayerAnswers() ? CAUSE_REFUSED : CAUSE_NO_ANSWER;
    return failure;
}

StepFailure LocalFailure(int cause, DWORD systemError) {
    StepFailure failure = {};
    failure.Cause = cause;
    failure.SystemError = systemError;
    return failure;
}

StepFailure ShortCopy(unsigned expected, unsigned got) {
    StepFailure failure = {};
    failure.Cause = CAUSE_SHORT_COPY;
    failure.Expected = expected;
    failure.Got = got;
    return failure;
}
