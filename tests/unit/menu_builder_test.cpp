/*
 * Checks the menu builder against a fake host that records each menu call and plays back prepared
 * answers. A test builds a menu, calls Show and then reads the recorded call, or looks straight at
 * the builder's items and break keys. Ownership is checked by comparing the count of live memory
 * blocks before and after, so a leaked copy shows up as a difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mem.h"
#include "fake_host.h"
#include "ui/menu_builder.h"

namespace {

const int CTRL_UP = KEY_CTRL | VK_UP;
const int CTRL_DOWN = KEY_CTRL | VK_DOWN;

class MenuBuilderTest : public ::testing::Test {
protected:
    FakeHost host;

    // Valid only after a Show, since back() on an empty list is undefined.
    const FakeHost::MenuCall& Shown() { return host.menus.back(); }
};

std::vector<int> SelectedFlags(const MenuBuilder& menu) {
    std::vector<int> flags;
    for (int i = 0; i < menu.itemCount; ++i) flags.push_back(menu.items[i].Selected);
    return flags;
}

// Texts can be given directly or by number; the fake host answers number 14 with "M14", which
// shows that the lookup went through it. The 0 that ends the break keys is not part of the
// recorded list.
TEST_F(MenuBuilderTest, ShowHandsTheHostEveryPiece) {
    MenuBuilder menu(BOX_KIND_ORDER_MENU, 14, MENU_WRAPMODE, "ChangeOrder");
    menu.bottom = "Ctrl+Up, Ctrl+Down";
    menu.AddItem("first", true, 0);
    menu.AddItem(17, false, 1);
    menu.SetBreakKeys(CTRL_UP, CTRL_DOWN, 0);
    menu.Show();

    ASSERT_EQ(host.menus.size(), 1u);
    const FakeHost::MenuCall& call = Shown();
    EXPECT_EQ(call.kind, BOX_KIND_ORDER_MENU);
    EXPECT_EQ(call.x, -1);
    EXPECT_EQ(call.y, -1);
    EXPECT_EQ(call.maxHeight, 0);
    EXPECT_EQ(call.flags, MENU_WRAPMODE);
    EXPECT_EQ(call.title, std::string("M14"));
    EXPECT_EQ(call.bottom, std::string("Ctrl+Up, Ctrl+Down"));
    EXPECT_EQ(call.helpTopic, std::string("ChangeOrder"));
    EXPECT_EQ(call.breakKeys, (std::vector<int>{CTRL_UP, CTRL_DOWN}));
    ASSERT_EQ(call.itemsNumber, 2);
    EXPECT_STREQ(call.items[0].Text, "first");
    EXPECT_EQ(call.items[0].Selected, 1);
    EXPECT_STREQ(call.items[1].Text, "M17");
    EXPECT_EQ(call.items[1].Checked, 1);
    EXPECT_EQ(call.items[1].Separator, 0);
}

// A null topic and a bottom that was not set arrive as empty texts, while break keys that were not
// set arrive as a null pointer.
TEST_F(MenuBuilderTest, NoHelpTopicOrBottomGivesEmptyTexts) {
    MenuBuilder menu(BOX_KIND_ORDER_MENU, "Title", 0, nullptr);
    menu.Show();
    EXPECT_EQ(Shown().helpTopic, std::string());
    EXPECT_EQ(Shown().bottom, std::string());
    EXPECT_TRUE(Shown().breakKeysNull);
}

TEST_F(MenuBuilderTest, BreakKeyAnswerGivesTheLineAndTheKeysPosition) {
    host.menuAnswers.push_back({3, 1});
    host.menuAnswers.push_back({2, -1});
    MenuBuilder menu(BOX_KIND_ORDER_MENU, "Order", 0, nullptr);
    menu.SetBreakKeys(CTRL_UP, CTRL_DOWN, 0);
    EXPECT_EQ(menu.breakCode, -1);
    EXPECT_EQ(menu.Show(), 3);
    EXPECT_EQ(menu.breakCode, 1);
    EXPECT_EQ(menu.Show(), 2);
    EXPECT_EQ(menu.breakCode, -1);
    EXPECT_EQ(menu.Show(), -1);  // Esc
}

// The second item sits exactly on the limit and must lose nothing.
TEST_F(MenuBuilderTest, LongTextIsCutTo126Characters) {
    MenuBuilder menu(BOX_KIND_ORDER_MENU, "Title", 0, nullptr);
    menu.AddItem(std::string(200, 'a').c_str(), false, 0);
    menu.AddItem(std::string(126, 'b').c_str(), false, 0);
    EXPECT_EQ(std::string(menu.items[0].Text), std::string(126, 'a'));
    EXPECT_EQ(std::string(menu.items[1].Text), std::string(126, 'b'));
}

// A separator takes an index like any other line, so "format" is 4 and not 3. Code that acts on
// the index returned by Show has to count separators too.
TEST_F(MenuBuilderTest, SeparatorIsAnEmptyLineThatKeepsTheIndicesAfterIt) {
    MenuBuilder menu(BOX_KIND_ORDER_MENU, "Title", 0, nullptr);
    EXPECT_EQ(menu.AddItem("open", true, 0), 0);
    EXPECT_EQ(menu.AddItem("order", false, 0), 1);
    EXPECT_EQ(menu.AddItem("presets", false, 0), 2);
    EXPECT_EQ(menu.AddSeparator(), 3);
    EXPECT_EQ(menu.AddItem("format", false, 0), 4);
    EXPECT_STREQ(menu.items[3].Text, "");
    EXPECT_EQ(menu.items[3].Separator, 1);
    EXPECT_EQ(menu.items[3].Selected, 0);
    EXPECT_EQ(menu.items[3].Checked, 0);
}

TEST_F(MenuBuilderTest, SetSelectedOutsideTheLinesChangesNothing) {
    MenuBuilder menu(BOX_KIND_ORDER_MENU, "Title", 0, nullptr);
    menu.AddItem("a", false, 0);
    menu.AddItem("b", true, 0);
    menu.AddItem("c", true, 0);
    // Index 3 is the first one past the three lines. An index outside must not clear the old
    // selection either, which is why two lines start out selected.
    for (int index : {-1, 3, 100}) {
        menu.SetSelected(index);
        EXPECT_EQ(SelectedFlags(menu), (std::vector<int>{0, 1, 1})) << index;
    }
    // A valid index selects that line and clears the others, both of them here.
    menu.SetSelected(0);
    EXPECT_EQ(SelectedFlags(menu), (std::vector<int>{1, 0, 0}));
}

TEST_F(MenuBuilderTest, BreakKeysWithOnlyTheEndHoldOnlyTheEnd) {
    MenuBuilder menu(BOX_KIND_ORDER_MENU, "Title", 0, nullptr);
    menu.SetBreakKeys(0);
    ASSERT_NE(menu.breakKeys, nullptr);
    EXPECT_EQ(menu.breakKeys[0], 0);
    EXPECT_TRUE(menu.ownsBreakKeys);
}

// The count is taken with one list in place; the same count after the second call means that the
// first list was freed. It counts blocks, so the longer second list makes no difference.
TEST_F(MenuBuilderTest, SecondBreakKeyListReplacesAndFreesTheFirst) {
    MenuBuilder menu(BOX_KIND_ORDER_MENU, "Title", 0, nullptr);
    menu.SetBreakKeys(CTRL_UP, 0);
    long withOneList = LiveBlockCount();
    menu.SetBreakKeys(CTRL_DOWN, CTRL_UP, 0);
    EXPECT_EQ(LiveBlockCount(), withOneList);
    EXPECT_EQ(menu.breakKeys[0], CTRL_DOWN);
    EXPECT_EQ(menu.breakKeys[1], CTRL_UP);
    EXPECT_EQ(menu.breakKeys[2], 0);
}

TEST_F(MenuBuilderTest, MenuWithoutLinesPassesNoArray) {
    MenuBuilder menu(BOX_KIND_ORDER_MENU, "Title", 0, nullptr);
    menu.Show();
    EXPECT_TRUE(Shown().itemsNull);
    EXPECT_EQ(Shown().itemsNumber, 0);
}

TEST_F(MenuBuilderTest, DestructionFreesLinesAndOwnedKeysOnly) {
    String primed;  // the shared empty text lives on after the builder
    static int callersKeys[] = {CTRL_UP, 0};
    // Taken after primed exists, or the shared text's block would look like a leak.
    long before = LiveBlockCount();
    {
        MenuBuilder menu(BOX_KIND_ORDER_MENU, "Title", 0, "Topic");
        menu.bottom = "bottom";
        menu.AddItem("a", false, 0);
        menu.AddSeparator();
        menu.SetBreakKeys(CTRL_UP, CTRL_DOWN, 0);
    }
    EXPECT_EQ(LiveBlockCount(), before);
    {
        MenuBuilder menu(BOX_KIND_ORDER_MENU, "Title", 0, nullptr);
        // Set directly and not through SetBreakKeys, the array stays the caller's, and the
        // destructor must leave it alone.
        menu.breakKeys = callersKeys;
    }
    EXPECT_EQ(callersKeys[0], CTRL_UP);
    EXPECT_EQ(LiveBlockCount(), before);
}

}  // namespace
