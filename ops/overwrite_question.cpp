#include "ops/overwrite_question.h"

#include "host/host.h"
#include "core/format.h"
#include "host/messages.h"
#include "ui/message_builder.h"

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

// Size and local time, as the system shows them in any language: digits
// and an ISO date need no text of the language file.
void AddFactsLine(MessageBuilder& box, int labelId, const FileFacts& facts) {
    char size[32], when[32] = "";
    FormatDecimal(size, sizeof size, facts.size);
    FILETIME local;
    SYSTEMTIME time;
    if ((facts.lastWrite.dwLowDateTime || facts.lastWrite.dwHighDateTime) &&
        FileTimeToLocalFileTime(&facts.lastWrite, &local) && FileTimeToSystemTime(&local, &time))
        FormatText(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour,
                   time.wMinute, time.wSecond);
    box.AddFormatted(GetMsg(labelId), size, when);
}

Answer AskBox(const char* fileName, bool writtenHere, const FileFacts& incoming, const FileFacts& existing) {
    const Button* buttons = writtenHere ? WrittenHereButtons : OrdinaryButtons;
    int count = writtenHere ? sizeof WrittenHereButtons / sizeof *WrittenHereButtons
                            : sizeof OrdinaryButtons / sizeof *OrdinaryButtons;
    MessageBuilder box(writtenHere ? BOX_KIND_SAME_NAME : BOX_KIND_OVERWRITE, BOX_WARNING,
                       writtenHere ? "SameName" : "Overwrite");
    box.AddLine(MOverwriteTitle);
    box.AddLine(writtenHere ? MWrittenHereText : MOverwriteText);
    box.AddLine(fileName);
    box.AddSeparator();
    AddFactsLine(box, MOverwriteNew, incoming);
    AddFactsLine(box, MOverwriteExisting, existing);
    box.AddSeparator();
    for (int i = 0; i < count; ++i) box.AddButton(buttons[i].textId);
    int chosen = box.Show();
    return chosen >= 0 && chosen < count ? buttons[chosen].answer : ANSWER_STOP;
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
