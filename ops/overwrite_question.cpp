#include "ops/overwrite_question.h"

#include "core/format.h"
#include "core/text_form.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/console_width.h"
#include "ops/shorten.h"
#include "ui/dialog_builder.h"
#include "ui/dialog_items.h"

namespace {

enum Answer {
    ANSWER_NONE,
    ANSWER_OVERWRITE,
    ANSWER_OVERWRITE_ALL,
    ANSWER_SKIP,
    ANSWER_SKIP_ALL,
    ANSWER_KEEP_BOTH,
    ANSWER_KEEP_BOTH_ALL,
    ANSWER_STOP,
};

struct Button {
    int textId;
    Answer answer;
};

const Button OrdinaryButtons[] = {
    {MOverwrite, ANSWER_OVERWRITE}, {MOverwriteAll, ANSWER_OVERWRITE_ALL}, {MSkip, ANSWER_SKIP},
    {MSkipAll, ANSWER_SKIP_ALL},    {MKeepBoth, ANSWER_KEEP_BOTH},         {MKeepBothAll, ANSWER_KEEP_BOTH_ALL},
    {MCancel, ANSWER_STOP},
};

// A file this call wrote itself: no answer here replaces a later one.
const Button WrittenHereButtons[] = {
    {MOverwrite, ANSWER_OVERWRITE}, {MSkip, ANSWER_SKIP},
    {MSkipAll, ANSWER_SKIP_ALL},    {MKeepBoth, ANSWER_KEEP_BOTH},
    {MKeepBothAll, ANSWER_KEEP_BOTH_ALL}, {MCancel, ANSWER_STOP},
};

const int MOST_BUTTONS = sizeof OrdinaryButtons / sizeof *OrdinaryButtons;

// The columns of the box beside its widest text line: the frame, its
// margins and the room FAR keeps to the screen's edge; the least of a name shown.
enum { BOX_MARGIN = 14, NAME_LEAST = 30 };

// Size and local time, as the system shows them in any language: digits
// and an ISO date need no text of the language file.
void AddFactsLine(DialogBuilder& dialog, int labelId, const FileFacts& facts) {
    char size[32], when[32] = "", line[256];
    FormatDecimal(size, sizeof size, facts.size);
    FILETIME local;
    SYSTEMTIME time;
    if ((facts.lastWrite.dwLowDateTime || facts.lastWrite.dwHighDateTime) &&
        FileTimeToLocalFileTime(&facts.lastWrite, &local) && FileTimeToSystemTime(&local, &time))
        FormatText(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour,
                   time.wMinute, time.wSecond);
    FormatText(line, sizeof line, GetMsg(labelId), size, when);
    dialog.AddText(line);
}

// The name cut to the screen as the host draws it, its end kept.
void AddName(DialogBuilder& dialog, const char* fileName) {
    char shown[4 * MAX_PATH];
    CopyTextTail(shown, sizeof shown, fileName);
    int room = ConsoleWidth() - BOX_MARGIN;
    dialog.AddText(ShortenPath(shown, room > NAME_LEAST ? room : NAME_LEAST));
}

Answer AskBox(const char* fileName, bool writtenHere, const FileFacts& incoming, const FileFacts& existing) {
    const Button* buttons = writtenHere ? WrittenHereButtons : OrdinaryButtons;
    int count = writtenHere ? sizeof WrittenHereButtons / sizeof *WrittenHereButtons : MOST_BUTTONS;
    DialogBuilder dialog(writtenHere ? BOX_KIND_SAME_NAME : BOX_KIND_OVERWRITE, MOverwriteTitle,
                         writtenHere ? "SameName" : "Overwrite");
    dialog.flags = DIALOG_WARNING;
    dialog.AddText(writtenHere ? MWrittenHereText : MOverwriteText);
    AddName(dialog, fileName);
    dialog.Own(new DialogSeparator(&dialog));
    AddFactsLine(dialog, MOverwriteNew, incoming);
    AddFactsLine(dialog, MOverwriteExisting, existing);
    dialog.Own(new DialogSeparator(&dialog));
    // The builder owns them; the first is the default, as in FAR's own question.
    DialogItem* shown[MOST_BUTTONS] = {};
    for (int i = 0; i < count; ++i) {
        DialogButton* button = new DialogButton(&dialog, buttons[i].textId, X_CENTER);
        if (!button) return ANSWER_STOP;
        // Two centred rows, so that the box fits 80 columns in every
        // language: replacing and skipping, then keeping both and stopping.
        if (buttons[i].answer == ANSWER_KEEP_BOTH) button->options = ITEM_NEWLINE;
        dialog.Own(button);
        shown[i] = button;
    }
    DialogItem* chosen = dialog.Run();
    for (int i = 0; chosen && i < count; ++i)
        if (shown[i] == chosen) return buttons[i].answer;
    return ANSWER_STOP;
}

OverwriteChoice ChoiceOf(int answer) {
    switch (answer) {
    case ANSWER_OVERWRITE:
    case ANSWER_OVERWRITE_ALL:
        return CHOICE_OVERWRITE;
    case ANSWER_SKIP:
    case ANSWER_SKIP_ALL:
        return CHOICE_SKIP;
    case ANSWER_KEEP_BOTH:
    case ANSWER_KEEP_BOTH_ALL:
        return CHOICE_KEEP_BOTH;
    default:
        return CHOICE_STOP;
    }
}

}  // namespace

OverwriteQuestion::OverwriteQuestion(int move)
    : answer(CurrentHost->Confirms(move ? CONFIRM_MOVE_OVERWRITE : CONFIRM_COPY_OVERWRITE) ? ANSWER_NONE
                                                                                          : ANSWER_OVERWRITE_ALL),
      unasked(CHOICE_STOP) {}

OverwriteChoice OverwriteQuestion::Ask(const char* fileName, bool writtenHere, const FileFacts& incoming,
                                       const FileFacts& existing) {
    if (unasked != CHOICE_STOP) return unasked;
    bool covered = answer == ANSWER_SKIP_ALL || answer == ANSWER_KEEP_BOTH_ALL ||
                   (answer == ANSWER_OVERWRITE_ALL && !writtenHere);
    if (covered) return ChoiceOf(answer);
    Answer chosen = AskBox(fileName, writtenHere, incoming, existing);
    if (chosen == ANSWER_OVERWRITE_ALL || chosen == ANSWER_SKIP_ALL || chosen == ANSWER_KEEP_BOTH_ALL) answer = chosen;
    return ChoiceOf(chosen);
}
