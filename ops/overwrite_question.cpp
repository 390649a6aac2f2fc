#include "ops/overwrite_question.h"

#include "host/host.h"
#include "host/messages.h"
#include "ui/message_builder.h"

int FirstOverwriteAnswer(int move) {
    return CurrentHost->Confirms(move ? CONFIRM_MOVE_OVERWRITE : CONFIRM_COPY_OVERWRITE) ? ANSWER_NONE
                                                                                          : ANSWER_OVERWRITE_ALL;
}

int AskOverwrite(const char* fileName, int& answer) {
    if (answer == ANSWER_OVERWRITE_ALL || answer == ANSWER_SKIP_ALL) return answer;
    MessageBuilder box(BOX_WARNING, "Overwrite");
    box.AddLine(MOverwriteTitle);
    box.AddLine(MOverwriteText);
    box.AddLine(fileName);
    box.AddSeparator();
    box.AddButton(MOverwrite);
    box.AddButton(MOverwriteAll);
    box.AddButton(MSkip);
    box.AddButton(MSkipAll);
    box.AddButton(MCancel);
    answer = box.Show();
    return answer;
}
