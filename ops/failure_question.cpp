/*
 * Asks what to do after a failed step and turns the answer into a retry, a skip or a stop. Retry
 * takes the cause from the panel's LastFailure, so the step has to set it before it reports
 * failure; Show builds the box and AddCause puts the cause into words. The skip-all choice and the
 * skipped and interrupted marks stay in the object from one failure to the next, so an object
 * belongs to a single operation.
 */
#include "ops/failure_question.h"

#include "core/format.h"
#include "core/text_form.h"
#include "device/connection.h"
#include "host/host.h"
#include "host/messages.h"
#include "ui/message_builder.h"

FailureQuestion::FailureQuestion(DevicePanel* panel, BoxKind kind, int titleId, bool several, bool silent)
    : panel(panel), kind(kind), titleId(titleId), several(several), silent(silent), skipAll(false), skipped(false),
      interrupted(false) {}

// These follow the order in which Show adds the buttons. Without several, button 1 is Cancel, so
// Retry checks several before it reads 1 as Skip.
enum { BUTTON_RETRY = 0, BUTTON_SKIP = 1, BUTTON_SKIP_ALL = 2 };

// The system ends its texts with a line break, which is cut along with blanks so that the text
// fits a box line. If the system has no text for the error, or one too long for the buffer, the
// length is 0 and the message gives the number instead.
String SystemErrorText(DWORD error) {
    wchar_t text[512];
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                  sizeof text / sizeof text[0], nullptr);
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' ')) --length;
    if (length == 0) {
        char number[256];
        FormatText(number, sizeof number, GetMsg(MSystemError), static_cast<unsigned>(error));
        return String(number);
    }
    return TextFromWide(text, static_cast<int>(length));
}

// Which fields of the failure are read depends on its cause: the system error for file and system
// causes, the memory for a full one, the two sizes for a short copy.
static void AddCause(MessageBuilder& box, const StepFailure& failure) {
    switch (failure.Cause) {
    case CAUSE_NO_ANSWER:
        box.AddLine(MCauseNoAnswer);
        break;
    case CAUSE_MEMORY_FULL:
        box.AddFormatted(GetMsg(MCauseMemoryFull), GetMsg(failure.Memory == 1 ? MExternalMemory : MInternalMemory));
        break;
    case CAUSE_CANNOT_READ:
    case CAUSE_CANNOT_WRITE:
        box.AddLine(failure.Cause == CAUSE_CANNOT_READ ? MCauseCannotRead : MCauseCannotWrite);
        box.AddLine(SystemErrorText(failure.SystemError).Data());
        break;
    case CAUSE_SYSTEM:
        box.AddLine(SystemErrorText(failure.SystemError).Data());
        break;
    case CAUSE_SHORT_COPY:
        box.AddFormatted(GetMsg(MCauseShortCopy), failure.Got, failure.Expected);
        break;
    case CAUSE_NAME_REFUSED:
        box.AddLine(MCauseNameRefused);
        break;
    case CAUSE_NOT_KNOWN_STORED:
        box.AddLine(MCauseNotKnownStored);
        break;
    default:
        box.AddLine(MCauseRefused);
        break;
    }
}

int FailureQuestion::Show(int whatId, const String& name) {
    MessageBuilder box(kind, BOX_WARNING, "Failure");
    box.AddLine(titleId);
    box.AddLine(whatId);
    box.AddLine(name.Data());
    if (detail.Length() > 0) box.AddLine(detail.Data());
    AddCause(box, panel->LastFailure);
    box.AddButton(MRetry);
    if (several) {
        box.AddButton(MSkip);
        box.AddButton(MSkipAll);
    }
    box.AddButton(MCancel);
    // The taskbar button tells of the failure while the box is up.
    const TransferProgress& progress = panel->Progress;
    CurrentHost->SetProgress(TASKBAR_ERROR, progress.TotalDone, progress.TotalSize);
    int answer = box.Show();
    // Back to normal whatever the answer was, as the operation may go on.
    CurrentHost->SetProgress(TASKBAR_NORMAL, progress.TotalDone, progress.TotalSize);
    return answer;
}

// True asks for the step to be run again. On false, outcome says whether to pass over this item or
// stop altogether.
bool FailureQuestion::Retry(int whatId, const String& name, StepOutcome& outcome) {
    int cause = panel->LastFailure.Cause;
    outcome = STEP_STOPPED;
    if (cause == CAUSE_STOPPED) {
        interrupted = true;
        return false;
    }
    // Tested after the user's own stop, so an interruption still ends the operation once Skip all
    // was chosen.
    if (skipAll) {
        skipped = true;
        outcome = STEP_SKIPPED;
        return false;
    }
    // A silent operation takes the same way as Esc: no box, and the outcome stays STEP_STOPPED.
    int answer = silent ? -1 : Show(whatId, name);
    if (answer == BUTTON_RETRY) {
        if (cause != CAUSE_NO_ANSWER && DeviceReady) return true;
        // The player was pulled out: it may be back, under a new connection.
        DeviceReady = false;
        if (ConnectDevice()) return true;
        panel->GiveUpPlayer();
        return false;
    }
    if (several && (answer == BUTTON_SKIP || answer == BUTTON_SKIP_ALL)) {
        skipAll = answer == BUTTON_SKIP_ALL;
        skipped = true;
        outcome = STEP_SKIPPED;
        return false;
    }
    // A player that does not answer cannot be listed: one message is enough.
    if (cause == CAUSE_NO_ANSWER) panel->GiveUpPlayer();
    return false;
}
