/*
 * Drives the plugin's order menu and checks that each move shows both in the next menu and in the
 * player's file list. The scripts choose the order command, then a memory if the card is present,
 * then answer the order menu with a line and a break key; the menu comes back after such a key,
 * until Esc or Enter. OrderMenus picks these menus from the transcript, Lines builds the text one
 * should hold, and Reload gives the stored result. The scenarios run on the Far1 build, the
 * fixture's default.
 */
#include <gtest/gtest.h>

#include "host/messages.h"
#include "player_fixture.h"

namespace {

// These are indices into the menu's list of break keys, where 0x10026 comes first, so they must
// follow that list's order. Scripts pass them as "break N".
const int UP = 0;    // Ctrl+Up, the first break key
const int DOWN = 1;  // Ctrl+Down
const int HOME = 2;  // Ctrl+Home
const int END = 3;   // Ctrl+End
const char* const KEY_NAMES[] = {"Ctrl+Up", "Ctrl+Down", "Ctrl+Home", "Ctrl+End"};

using Order = std::vector<std::string>;

class PlayingOrder : public PlayerTest {
protected:
    // The order menus of the run, one line each.
    std::vector<std::string> OrderMenus(const HostRun& run) {
        return EventLines(run, "MENU flags=0x0 help=\"ChangeOrder\" ");
    }

    // The lines of an order menu as recorded, ">" before the selected one
    // (none for -1), up to the menu's result.
    static std::string Lines(const Order& names, int selected) {
        // For F2 and F1 with 0 selected this gives: items=2 | >"F2" | "F1" -> and the arrow makes
        // sure that nothing follows the last name.
        std::string text = "items=" + std::to_string(names.size());
        for (size_t i = 0; i < names.size(); ++i)
            text += std::string(" | ") + (static_cast<int>(i) == selected ? ">" : "") + "\"" + names[i] + "\"";
        return text + " -> ";
    }

    static std::string Title(int memoryId) {
        return "title=\"" + Msg(MChangeOrder) + " " + Msg(MOrderOf) + " " + Msg(memoryId) + "\"";
    }
};

TEST_F(PlayingOrder, EachMoveKeyPutsTheFileInItsPlaceAndTheSelectionFollowsIt) {
    // The key is pressed on line; order and selected are what the second menu must show, and calls
    // is the expected count of position calls in the library.
    struct Case {
        int line;
        int key;
        Order order;
        int selected;
        unsigned calls;
    } cases[] = {
        {0, DOWN, {"F2", "F1", "F3"}, 1, 1},
        {2, UP, {"F1", "F3", "F2"}, 1, 1},
        {1, DOWN, {"F1", "F3", "F2"}, 2, 1},
        {2, HOME, {"F3", "F1", "F2"}, 0, 1},
        {1, HOME, {"F2", "F1", "F3"}, 0, 1},
        {0, END, {"F2", "F3", "F1"}, 2, 1},
        {1, END, {"F1", "F3", "F2"}, 2, 1},
        // At the ends nothing moves and the line stays selected.
        {0, UP, {"F1", "F2", "F3"}, 0, 0},
        {2, DOWN, {"F1", "F2", "F3"}, 2, 0},
        {0, HOME, {"F1", "F2", "F3"}, 0, 0},
        {2, END, {"F1", "F2", "F3"}, 2, 0},
    };
    for (const char* name : {"F1", "F2", "F3"}) AddFile(0, name, 100);
    // Without a card the plugin doesn't ask which memory, so the script goes from the command menu
    // straight to the order menu.
    player.memories[1].absent = true;
    for (const Case& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + " " + KEY_NAMES[c.key]);
        // Play stores the unchanged player each time, so each case starts from F1, F2, F3 whatever
        // the one before did. The last Esc answers the menu shown after the key.
        HostRun run = Play("answer menu 1\nanswer menu " + std::to_string(c.line) + " break " + std::to_string(c.key) +
                           "\nanswer esc\nopen plugins\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        std::vector<std::string> menus = OrderMenus(run);
        ASSERT_EQ(menus.size(), 2u) << run.transcript;
        EXPECT_NE(menus[0].find(Title(MInternalMemory)), std::string::npos) << menus[0];
        EXPECT_NE(menus[0].find("bottom=\"" + Msg(MOrderBottom) + "\" breaks=[0x10026,0x10028,0x10024,0x10023,0x71] "),
                  std::string::npos)
            << menus[0];
        EXPECT_NE(menus[0].find(Lines({"F1", "F2", "F3"}, -1)), std::string::npos) << menus[0];
        EXPECT_NE(menus[1].find(Lines(c.order, c.selected)), std::string::npos) << menus[1];
        Player after = Reload();
        EXPECT_EQ(Names(after, 0), c.order);
        EXPECT_EQ(after.positionCalls, c.calls);
    }
}

TEST_F(PlayingOrder, TheCardsOrderIsChangedApartFromTheInternalMemory) {
    for (const char* name : {"I1", "I2"}) AddFile(0, name, 100);
    for (const char* name : {"C1", "C2", "C3"}) AddFile(1, name, 100);
    HostRun run = Play("answer menu 1\nanswer menu 1\nanswer menu 2 break 0\nanswer menu 0 break 1\nanswer esc\n"
                       "open plugins\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::vector<std::string> menus = OrderMenus(run);
    ASSERT_EQ(menus.size(), 3u) << run.transcript;
    EXPECT_NE(menus[0].find(Title(MExternalMemory)), std::string::npos) << menus[0];
    EXPECT_NE(menus[0].find(Lines({"C1", "C2", "C3"}, -1)), std::string::npos) << menus[0];
    EXPECT_NE(menus[1].find(Lines({"C1", "C3", "C2"}, 1)), std::string::npos) << menus[1];
    EXPECT_NE(menus[2].find(Lines({"C3", "C1", "C2"}, 1)), std::string::npos) << menus[2];
    Player after = Reload();
    EXPECT_EQ(Names(after, 1), (Order{"C3", "C1", "C2"}));
    EXPECT_EQ(Names(after, 0), (Order{"I1", "I2"}));
}

TEST_F(PlayingOrder, AnEmptyMemoryShowsAMenuWithoutLines) {
    player.memories[1].absent = true;
    HostRun run = Play("answer menu 1\nanswer esc\nopen plugins\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::vector<std::string> menus = OrderMenus(run);
    ASSERT_EQ(menus.size(), 1u) << run.transcript;
    EXPECT_NE(menus[0].find("items=0 -> -1"), std::string::npos) << menus[0];
    EXPECT_TRUE(run.Has("OpenPlugin(1, 0) -> INVALID_HANDLE_VALUE")) << run.transcript;
}

// The first selected line is the file under the panel's cursor when it
// belongs to the chosen memory. Enter ends the command and moves nothing.
TEST_F(PlayingOrder, TheFirstSelectedLineIsTheFileUnderTheCursor) {
    struct Case {
        const char* cursor;
        int memory;
        int selected;
    } cases[] = {
        {"I3", 0, 2},
        {"C2", 1, 1},
        {"C1", 0, -1},
        {"I1", 1, -1},
        {"0", 0, -1},  // the ".." item
    };
    for (const char* name : {"I1", "I2", "I3"}) AddFile(0, name, 100);
    for (const char* name : {"C1", "C2"}) AddFile(1, name, 100);
    // One run holds all the cases: Enter moves nothing, so the order and the open panel stay the
    // same between them, and menu i belongs to case i.
    std::string script = "open disks\n";
    for (const Case& c : cases)
        script += std::string("cursor ") + c.cursor + "\nanswer menu 1\nanswer menu " + std::to_string(c.memory) +
                  "\nanswer menu 0\nopen plugins\n";
    HostRun run = Play(script);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::vector<std::string> menus = OrderMenus(run);
    ASSERT_EQ(menus.size(), sizeof cases / sizeof cases[0]) << run.transcript;
    for (size_t i = 0; i < menus.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string("cursor on ") + c.cursor);
        Order names = c.memory == 0 ? Order{"I1", "I2", "I3"} : Order{"C1", "C2"};
        EXPECT_NE(menus[i].find(Lines(names, c.selected) + "0 break=-1"), std::string::npos) << menus[i];
    }
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), (Order{"I1", "I2", "I3"}));
    EXPECT_EQ(Names(after, 1), (Order{"C1", "C2"}));
}

// A panel the user sorted otherwise still starts the menu on the file under
// the cursor: its place in the panel is not its place in the listing.
TEST_F(PlayingOrder, ASortedPanelStillStartsOnTheFileUnderTheCursor) {
    for (const char* name : {"I1", "I2", "I3"}) AddFile(0, name, 100);
    player.memories[1].absent = true;
    HostRun run = Play("open disks\nsort reverse\ncursor I1\nanswer menu 1\nanswer esc\nopen plugins\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::vector<std::string> menus = OrderMenus(run);
    ASSERT_EQ(menus.size(), 1u) << run.transcript;
    EXPECT_NE(menus[0].find(Lines({"I1", "I2", "I3"}, 0)), std::string::npos) << menus[0];
}

}  // namespace
