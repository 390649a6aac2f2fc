/*
 * Checks the message box builder against a fake host that records what it is asked to show. Lines
 * and buttons are added in any order, and Show hands them over as one list, lines first and
 * buttons last, with the number of buttons beside it. ShowLines does the adding and showing in one
 * call from a list ended by -1. Further tests cover copied texts, the length limit and the freeing
 * of memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mem.h"
#include "fake_host.h"
#include "ui/message_builder.h"

namespace {

using Lines = std::vector<std::string>;

class MessageBuilderTest : public ::testing::Test {
protected:
    FakeHost host;

    // Needs a box shown before it, since back() on an empty list is undefined.
    const FakeHost::MessageCall& Shown() { return host.messages.back(); }
};

// AddButton returns the position among the buttons alone, so "No" is 1 although two lines stand
// before it. The host gets five lines and then three buttons, eight items in all; the separator is
// the text "\x01".
TEST_F(MessageBuilderTest, LinesAddedAfterButtonsStayInFrontOfAllButtons) {
    MessageBuilder box(BOX_KIND_DELETE_QUESTION, BOX_WARNING, nullptr);
    box.AddLine("Title");
    EXPECT_EQ(box.AddButton("Yes"), 0);
    box.AddLine("first");
    EXPECT_EQ(box.AddButton("No"), 1);
    box.AddSeparator();
    box.AddLine(4);
    EXPECT_EQ(box.AddButton(2), 2);
    box.AddFormatted("%d of %s", 3, "five");
    box.Show();

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(Shown().items,
              (Lines{"Title", "first", "\x01", "M4", "3 of five", "Yes", "No", "M2"}));
    EXPECT_EQ(Shown().itemsNumber, 8);
    EXPECT_EQ(Shown().buttonsNumber, 3);
    EXPECT_EQ(Shown().flags, BOX_WARNING);
    EXPECT_EQ(Shown().kind, BOX_KIND_DELETE_QUESTION);
}

TEST_F(MessageBuilderTest, NoHelpTopicIsHandedOverAsTheEmptyText) {
    MessageBuilder box(BOX_KIND_DELETE_QUESTION, BOX_LEFTALIGN, nullptr);
    box.AddLine("Title");
    box.AddLine("text");
    box.Show();
    EXPECT_EQ(Shown().helpTopic, std::string());
    EXPECT_EQ(Shown().buttonsNumber, 0);
    EXPECT_EQ(Shown().flags, BOX_LEFTALIGN);
}

// The answer is queued before Show, and each round uses a new builder. The -1 must come through as
// it is and not be turned into a button position.
TEST_F(MessageBuilderTest, ShowReturnsTheHostsAnswerUnchanged) {
    for (int answer : {0, 2, -1}) {
        host.messageAnswers.push_back(answer);
        MessageBuilder box(BOX_KIND_DELETE_QUESTION, 0, nullptr);
        box.AddLine("Title");
        box.AddButton("A");
        box.AddButton("B");
        box.AddButton("C");
        EXPECT_EQ(box.Show(), answer);
    }
}

TEST_F(MessageBuilderTest, TextsAreCopiedSoCallersMayReuseTheirBuffers) {
    MessageBuilder box(BOX_KIND_DELETE_QUESTION, 0, nullptr);
    char buffer[16] = "before";
    box.AddLine(buffer);
    box.AddButton(buffer);
    // Overwrites the buffer between adding and showing; a builder that kept only the pointer would
    // show "after" twice.
    lstrcpyA(buffer, "after");
    box.Show();
    EXPECT_EQ(Shown().items, (Lines{"before", "before"}));
}

// The first text would be 302 characters long: the cut leaves "<" and 258 letters, and the closing
// ">" is lost. The second has exactly 259 and stays whole.
TEST_F(MessageBuilderTest, FormattedLineIsCutAt259Characters) {
    std::string name(300, 'n');
    MessageBuilder box(BOX_KIND_DELETE_QUESTION, 0, nullptr);
    box.AddFormatted("<%s>", name.c_str());
    box.AddFormatted("%s", std::string(259, 'x').c_str());
    box.Show();
    EXPECT_EQ(Shown().items[0], "<" + std::string(258, 'n'));
    EXPECT_EQ(Shown().items[1], std::string(259, 'x'));
}

// The Ok flag is taken out of the flags and replaced by a button with text number 1, so the host
// does not add one of its own. The list ends with -1 because 0 is a valid message number.
TEST_F(MessageBuilderTest, ShowLinesWithOkGivesThePluginsOwnButtonAndWarningAlone) {
    host.texts[1] = "Ok";
    MessageBuilder box(BOX_KIND_DELETE_QUESTION, 0, nullptr);
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, 0, 40, 41, -1);
    EXPECT_EQ(Shown().items, (Lines{"M0", "M40", "M41", "Ok"}));
    EXPECT_EQ(Shown().buttonsNumber, 1);
    EXPECT_EQ(Shown().flags, BOX_WARNING);
}

TEST_F(MessageBuilderTest, ShowLinesKeepsTheOrderOfNumbersAndTexts) {
    const char* player = "MP3 player";
    MessageBuilder box(BOX_KIND_DELETE_QUESTION, 0, nullptr);
    // Numbers and text pointers are mixed without any mark from the caller, and a number as high
    // as 1999 must still be looked up as a message.
    box.ShowLines(BOX_WARNING, 0, player, 1999, "last", -1);
    EXPECT_EQ(Shown().items, (Lines{"M0", "MP3 player", "M1999", "last"}));
    EXPECT_EQ(Shown().buttonsNumber, 0);
}

// The box is still shown, but with no items, and the host is not asked for a single text.
TEST_F(MessageBuilderTest, ShowLinesWithOnlyTheEndAddsNothing) {
    MessageBuilder box(BOX_KIND_DELETE_QUESTION, 0, nullptr);
    box.ShowLines(BOX_LEFTALIGN, -1);
    EXPECT_EQ(Shown().itemsNumber, 0);
    EXPECT_EQ(Shown().buttonsNumber, 0);
    EXPECT_TRUE(host.msgRequests.empty());
}

// The button set is one 4-bit value: only a plain Ok set is the plugin's to
// replace, so another set must reach the host whole.
TEST_F(MessageBuilderTest, ShowLinesLeavesOtherButtonSetsToTheHost) {
    const DWORD BOX_BUTTONS_ABORTRETRYIGNORE = 0x00030000;
    MessageBuilder box(BOX_KIND_DELETE_QUESTION, 0, nullptr);
    box.ShowLines(BOX_BUTTONS_ABORTRETRYIGNORE, 0, 5, -1);
    // The flags must arrive with no bit taken out, and no button of the plugin's own is added.
    EXPECT_EQ(Shown().flags, BOX_BUTTONS_ABORTRETRYIGNORE);
    EXPECT_EQ(Shown().items, (Lines{"M0", "M5"}));
    EXPECT_EQ(Shown().buttonsNumber, 0);
}

TEST_F(MessageBuilderTest, DestructionFreesEveryCopy) {
    String primed;  // the shared empty text lives on after the builder
    long before = LiveBlockCount();
    {
        MessageBuilder box(BOX_KIND_DELETE_QUESTION, 0, "Topic");
        box.AddLine("Title");
        box.AddButton("Ok");
        box.AddSeparator();
    }
    EXPECT_EQ(LiveBlockCount(), before);
    {
        // A builder that was never filled or shown must free its copy of the topic as well.
        MessageBuilder empty(BOX_KIND_DELETE_QUESTION, 0, "Topic");
    }
    EXPECT_EQ(LiveBlockCount(), before);
}

}  // namespace
