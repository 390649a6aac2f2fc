#include "ops/overwrite_question.h"

#include "host/far_api.h"
#include "host/messages.h"
#include "ui/message_builder.h"

int AskOverwrite(const char* fileName, int& answer) {
    if (answer == ANSWER_OVERWRITE_ALL || answer == ANSWER_SKIP_ALL) return answer;
    MessageBuilder box(FMSG_WARNING, nullptr);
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
