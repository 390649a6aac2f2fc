// The overwrite question's answers over one call: which box is shown and
// what each answer does to the later files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_host.h"
#include "host/messages.h"
#include "ops/overwrite_question.h"

namespace {

enum { NO_BOX = -2 };

// One file of a call: whether the call wrote the file there itself, the
// button pressed (-1 Esc, NO_BOX: no box is expected), and the choice that
// follows.
struct Ask {
    bool writtenHere;
    int button;
    OverwriteChoice choice;
};

struct QuestionCase {
    const char* title;
    bool confirmationsOff;
    std::vector<Ask> asks;
};

class OverwriteQuestionTest : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(OverwriteQuestionTest, AsksWhereNoEarlierAnswerCoversTheFile) {
    const QuestionCase& c = GetParam();
    FakeHost host;
    // The overwrite confirmations unchecked, the delete one kept.
    if (c.confirmationsOff) host.unconfirmed = {CONFIRM_COPY_OVERWRITE, CONFIRM_MOVE_OVERWRITE};
    OverwriteQuestion question(1);
    size_t boxes = 0;
    for (size_t i = 0; i < c.asks.size(); ++i) {
        const Ask& ask = c.asks[i];
        SCOPED_TRACE(i);
        if (ask.button != NO_BOX) host.messageAnswers.push_back(ask.button);
        EXPECT_EQ(question.Ask("song.mp3", ask.writtenHere, FileFacts{2000, {}}, FileFacts{1000, {}}), ask.choice);
        if (ask.button == NO_BOX) {
            EXPECT_EQ(host.messages.size(), boxes) << "no box";
            continue;
        }
        ASSERT_EQ(host.messages.size(), ++boxes);
        const FakeHost::MessageCall& box = host.messages.back();
        EXPECT_EQ(box.helpTopic.value_or(""), ask.writtenHere ? "SameName" : "Overwrite");
        EXPECT_EQ(box.items[1], "M" + std::to_string(ask.writtenHere ? MWrittenHereText : MOverwriteText));
        EXPECT_EQ(box.items[2], "song.mp3");
        // The new file's facts, then those of the file there, as FAR's question has them.
        EXPECT_EQ(box.items[4], "M" + std::to_string(MOverwriteNew));
        EXPECT_EQ(box.items[5], "M" + std::to_string(MOverwriteExisting));
        // The box about a file of the same call has no "All".
        EXPECT_EQ(box.buttonsNumber, ask.writtenHere ? 6 : 7);
        EXPECT_EQ(box.items.back(), "M" + std::to_string(MCancel));
    }
}

// Ordinary box: 0 Overwrite, 1 All, 2 Skip, 3 Skip all, 4 Keep both,
// 5 Keep both all, 6 Cancel. Box of a file of the same call: 0 Overwrite,
// 1 Skip, 2 Skip all, 3 Keep both, 4 Keep both all, 5 Cancel.
const QuestionCase Cases[] = {
    {"EachPlainAnswerHoldsForOneFile",
     false,
     {{false, 0, CHOICE_OVERWRITE}, {false, 2, CHOICE_SKIP}, {false, 4, CHOICE_KEEP_BOTH}, {false, 6, CHOICE_STOP}}},
    {"EscStops", false, {{false, -1, CHOICE_STOP}}},
    {"AllNeverCoversAFileOfTheSameCall",
     false,
     {{false, 1, CHOICE_OVERWRITE}, {false, NO_BOX, CHOICE_OVERWRITE}, {true, 1, CHOICE_SKIP}, {false, NO_BOX, CHOICE_OVERWRITE},
      {true, 0, CHOICE_OVERWRITE}, {true, 5, CHOICE_STOP}}},
    {"FarsSettingsNeverCoverAFileOfTheSameCall",
     true,
     {{false, NO_BOX, CHOICE_OVERWRITE}, {true, 3, CHOICE_KEEP_BOTH}, {false, NO_BOX, CHOICE_OVERWRITE}, {true, 0, CHOICE_OVERWRITE}}},
    {"SkipAllCoversBothKinds", false, {{false, 3, CHOICE_SKIP}, {true, NO_BOX, CHOICE_SKIP}, {false, NO_BOX, CHOICE_SKIP}}},
    {"KeepBothAllCoversBothKinds",
     false,
     {{false, 5, CHOICE_KEEP_BOTH}, {true, NO_BOX, CHOICE_KEEP_BOTH}, {false, NO_BOX, CHOICE_KEEP_BOTH}}},
    {"AnAllOfTheSameCallsBoxCoversTheOthersToo",
     true,
     {{true, 4, CHOICE_KEEP_BOTH}, {false, NO_BOX, CHOICE_KEEP_BOTH}, {true, NO_BOX, CHOICE_KEEP_BOTH}}},
    {"SkipAllInTheSameCallsBox", false, {{true, 2, CHOICE_SKIP}, {false, NO_BOX, CHOICE_SKIP}}},
};

INSTANTIATE_TEST_SUITE_P(Table, OverwriteQuestionTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.title); });

}  // namespace
