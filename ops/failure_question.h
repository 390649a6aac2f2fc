// How an operation tells of a step that failed and asks what to do: Retry,
// Skip, Skip all and Cancel when it works on several files, Retry and
// Cancel for one. A silent operation asks nothing and stops at its first
// failure; a step stopped with Esc stops the operation without a word.
#pragma once

#include "core/string.h"
#include "device/device_panel.h"
#include "host/box_kinds.h"

enum StepOutcome { STEP_DONE, STEP_SKIPPED, STEP_STOPPED };

class FailureQuestion {
public:
    // kind: the operation's own failure box.
    FailureQuestion(DevicePanel* panel, BoxKind kind, int titleId, bool several, bool silent);

    // Runs step (a callable returning true on success) until it succeeds or
    // the user lets it go. A retried step counts its bytes anew.
    template <class Step>
    StepOutcome Run(int whatId, const String& name, Step step) {
        for (;;) {
            ULONGLONG done = panel->Progress.TotalDone;
            if (step()) return STEP_DONE;
            panel->Progress.TotalDone = done;
            StepOutcome outcome;
            if (!Retry(whatId, name, outcome)) return outcome;
        }
    }

    // Something was skipped: the operation did not do all it was asked.
    bool SkippedAny() const { return skipped; }
    // The user stopped a step with Esc: no failure, the operation was cut
    // short.
    bool Interrupted() const { return interrupted; }

    // A line the box shows below the name when it is not empty.
    String detail;

private:
    // Tells of the panel's last failed step: what (a message number) was
    // being done with name. True to run the step again; otherwise outcome
    // says how the operation goes on. Retry after a player that stopped
    // answering connects again first; Cancel then gives the player up.
    bool Retry(int whatId, const String& name, StepOutcome& outcome);
    int Show(int whatId, const String& name);

    DevicePanel* panel;
    BoxKind kind;
    int titleId;
    bool several;
    bool silent;
    bool skipAll;
    bool skipped;
    bool interrupted;
};

// The system's own text for a Windows error, in the host's text.
String SystemErrorText(DWORD error);
