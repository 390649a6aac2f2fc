// The overwrite question's answers over one call: which box is shown, what
// it holds and what each answer does to the later files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_form.h"
#include "fake_host.h"
#include "host/messages.h"
#include "ops/overwrite_question.h"

namespace {

enum { NO_BOX = -2 };

// The box's records: the frame, the question, the name, a separator, the
// new and the existing file's lines, a separator, then the buttons.
enum { QUESTION_ITEM = 1, NAME_ITEM, FIRST_SEPARATOR, NEW_ITEM, EXISTING_ITEM, SECOND_SEPARATOR, FIRST_BUTTON };

std::string Msg(int id) { return "M" + std::to_string(id); }

// The user closes the box with its k-th button, -1: Esc.
FakeHost::DialogAnswer Pressed(int button) { return {button < 0 ? -1 : FIRST_BUTTON + button, {}}; }

const FileFacts Incoming{2000, {}};
const FileFacts Existing{1000, {}};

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
        if (ask.button != NO_BOX) host.dialogAnswers.push_back(Pressed(ask.button));
        EXPECT_EQ(question.Ask("song.mp3", ask.writtenHere, Incoming, Existing), ask.choice);
        EXPECT_TRUE(host.messages.empty());
        if (ask.button == NO_BOX) {
            EXPECT_EQ(host.dialogs.size(), boxes) << "no box";
            continue;
        }
        ASSERT_EQ(host.dialogs.size(), ++boxes);
        const FakeHost::DialogCall& box = host.dialogs.back();
        EXPECT_EQ(box.helpTopic.value_or(""), ask.writtenHere ? "SameName" : "Overwrite");
        EXPECT_EQ(box.kind, ask.writtenHere ? BOX_KIND_SAME_NAME : BOX_KIND_OVERWRITE);
        // The box about a file of the same call has no "All".
        ASSERT_EQ(box.items.size(), FIRST_BUTTON + (ask.writtenHere ? 6u : 7u));
        EXPECT_STREQ(box.items.back().Data, Msg(MCancel).c_str());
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

// Every button of both boxes: its text, the row it stands on, the choice
// for this file, and what a later ordinary file gets (NO_BOX: the box again).
struct ButtonCase {
    bool writtenHere;
    int button;
    int textId;
    int row;
    OverwriteChoice choice;
    int later;  // the choice for the next ordinary file unasked, or NO_BOX
};

const ButtonCase Buttons[] = {
    {false, 0, MOverwrite, 0, CHOICE_OVERWRITE, NO_BOX},
    {false, 1, MOverwriteAll, 0, CHOICE_OVERWRITE, CHOICE_OVERWRITE},
    {false, 2, MSkip, 0, CHOICE_SKIP, NO_BOX},
    {false, 3, MSkipAll, 0, CHOICE_SKIP, CHOICE_SKIP},
    {false, 4, MKeepBoth, 1, CHOICE_KEEP_BOTH, NO_BOX},
    {false, 5, MKeepBothAll, 1, CHOICE_KEEP_BOTH, CHOICE_KEEP_BOTH},
    {false, 6, MCancel, 1, CHOICE_STOP, NO_BOX},
    {true, 0, MOverwrite, 0, CHOICE_OVERWRITE, NO_BOX},
    {true, 1, MSkip, 0, CHOICE_SKIP, NO_BOX},
    {true, 2, MSkipAll, 0, CHOICE_SKIP, CHOICE_SKIP},
    {true, 3, MKeepBoth, 1, CHOICE_KEEP_BOTH, NO_BOX},
    {true, 4, MKeepBothAll, 1, CHOICE_KEEP_BOTH, CHOICE_KEEP_BOTH},
    {true, 5, MCancel, 1, CHOICE_STOP, NO_BOX},
};

TEST(OverwriteQuestionButtons, EveryButtonOfBothBoxesGivesItsAnswer) {
    for (const ButtonCase& c : Buttons) {
        SCOPED_TRACE(std::string(c.writtenHere ? "same call's box, button " : "ordinary box, button ") +
                     std::to_string(c.button));
        FakeHost host;
        OverwriteQuestion question(0);
        host.dialogAnswers.push_back(Pressed(c.button));
        EXPECT_EQ(question.Ask("song.mp3", c.writtenHere, Incoming, Existing), c.choice);
        ASSERT_EQ(host.dialogs.size(), 1u);
        const std::vector<DialogRecord>& items = host.dialogs[0].items;
        ASSERT_LT(FIRST_BUTTON + c.button, static_cast<int>(items.size()));
        const DialogRecord& pressed = items[FIRST_BUTTON + c.button];
        EXPECT_EQ(pressed.Type, DLG_BUTTON);
        EXPECT_STREQ(pressed.Data, Msg(c.textId).c_str());
        EXPECT_EQ(pressed.Y1, items[FIRST_BUTTON].Y1 + c.row);

        OverwriteChoice later = question.Ask("next.mp3", false, Incoming, Existing);
        if (c.later == NO_BOX)
            EXPECT_EQ(host.dialogs.size(), 2u) << "the next file is asked";
        else
            EXPECT_EQ(later, c.later);
    }
}

TEST(OverwriteQuestionBox, HoldsTheLinesOfFarsOwnWithTheFirstButtonTheDefault) {
    FakeHost host;
    host.texts[MOverwriteNew] = "New %s bytes %s";
    host.texts[MOverwriteExisting] = "Existing %s bytes %s";
    FILETIME written = {};
    SYSTEMTIME noon = {2024, 3, 0, 5, 12, 0, 0, 0};
    FILETIME local;
    SystemTimeToFileTime(&noon, &local);
    LocalFileTimeToFileTime(&local, &written);
    OverwriteQuestion question(0);
    question.Ask("song.mp3", false, FileFacts{1234567, written}, FileFacts{1000, {}});

    ASSERT_EQ(host.dialogs.size(), 1u);
    const FakeHost::DialogCall& box = host.dialogs[0];
    EXPECT_EQ(box.flags, static_cast<DWORD>(DIALOG_WARNING));
    const std::vector<DialogRecord>& items = box.items;
    EXPECT_EQ(items[0].Type, DLG_DOUBLEBOX);
    EXPECT_STREQ(items[0].Data, Msg(MOverwriteTitle).c_str());
    EXPECT_STREQ(items[QUESTION_ITEM].Data, Msg(MOverwriteText).c_str());
    EXPECT_STREQ(items[NAME_ITEM].Data, "song.mp3");
    EXPECT_TRUE(items[FIRST_SEPARATOR].Flags & DLGF_SEPARATOR);
    EXPECT_STREQ(items[NEW_ITEM].Data, "New 1234567 bytes 2024-03-05 12:00:00");
    // A date not known is left out.
    EXPECT_STREQ(items[EXISTING_ITEM].Data, "Existing 1000 bytes ");
    EXPECT_TRUE(items[SECOND_SEPARATOR].Flags & DLGF_SEPARATOR);
    for (size_t i = FIRST_BUTTON; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(items[i].Flags & DLGF_CENTERGROUP);
        EXPECT_EQ(items[i].DefaultButton, i == FIRST_BUTTON);
        EXPECT_EQ(items[i].Focus, i == FIRST_BUTTON);
    }
    // Two rows, the second right below the first, inside the frame.
    EXPECT_EQ(items[FIRST_BUTTON + 4].Y1, items[FIRST_BUTTON].Y1 + 1);
    EXPECT_EQ(items.back().Y1, items[0].Y2 - 1);
}

// The widest rows the language files give, in either build's text form:
// the box stays within 80 columns, a long name cut with its end kept.
TEST(OverwriteQuestionBox, ALongNameIsCutSoThatTheBoxFitsTheScreen) {
    struct Case {
        UINT codePage;
        std::string name;
    } cases[] = {
        {CP_OEMCP, std::string(200, 'n') + "\\end.mp3"},
        {CP_UTF8, "C:\\" + std::string(100, 'a') + "\xD0\x9F\xD0\xB5\xD1\x81\xD0\xBD\xD0\xB8\\end.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        SetTextCodePage(c.codePage);
        FakeHost host;
        OverwriteQuestion question(0);
        question.Ask(c.name.c_str(), false, Incoming, Existing);
        SetTextCodePage(CP_OEMCP);
        ASSERT_EQ(host.dialogs.size(), 1u);
        const FakeHost::DialogCall& box = host.dialogs[0];
        EXPECT_LE(box.width, 80);
        std::string shown = box.items[NAME_ITEM].Data;
        EXPECT_EQ(shown.substr(shown.size() - 8), "\\end.mp3");
        EXPECT_NE(shown.find("..."), std::string::npos) << shown;
    }
}

// Texts as wide as the Russian ones: the button rows widen the box, not
// past the screen.
TEST(OverwriteQuestionBox, TheButtonRowsWidenTheBoxWhereTheTextsAreNarrower) {
    FakeHost host;
    host.texts[MOverwrite] = "&Zamenit";
    host.texts[MOverwriteAll] = "&Vse";
    host.texts[MSkip] = "&Propustit";
    host.texts[MSkipAll] = "Propustit v&se";
    host.texts[MOverwriteText] = "short";
    host.texts[MOverwriteNew] = "N";
    host.texts[MOverwriteExisting] = "E";
    OverwriteQuestion question(0);
    question.Ask("a", false, Incoming, Existing);
    ASSERT_EQ(host.dialogs.size(), 1u);
    // "[ Zamenit ]  [ Vse ]  [ Propustit ]  [ Propustit vse ]" as FAR 1.70
    // draws it: 11 + 7 + 13 + 17 and three gaps of two blanks.
    const int firstRow = 54;
    const FakeHost::DialogCall& box = host.dialogs[0];
    const DialogRecord& frame = box.items[0];
    EXPECT_GE(frame.X2 - frame.X1 - 1, firstRow + 2) << "a blank each side inside the frame";
    EXPECT_LE(box.width, 80);
}

}  // namespace
