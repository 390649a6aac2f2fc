// The Arrange menu (F2 in the playing-order menu) and the move keys to the
// ends, played in the scripted host against the simulated player.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "host/messages.h"
#include "held_scenario.h"
#include "tools/arrange_order.h"
#include "tools/order_moves.h"

namespace {

using Order = std::vector<std::string>;

const int ARRANGE_KEY = 4;  // F2, the fifth break key of the order menu
const int SAVE_LINE = 7;    // after the six orders and a separator
const unsigned JAN_1 = 0x3021, JAN_2 = 0x3022, JAN_3 = 0x3023;

class Arrange : public HeldScenarioTest {
protected:
    // Two internal files that must never move, and a card with four.
    void AddCard() {
        AddFile(0, "z internal.mp3", 100);
        AddFile(0, "a internal.mp3", 100);
        AddFile(1, "10 Ten.mp3", 100, JAN_3);
        AddFile(1, "2 two.mp3", 100, JAN_1);
        AddFile(1, "1 One.mp3", 100, JAN_3);
        AddFile(1, "B side.mp3", 100, JAN_2);
    }

    // The plugins menu's order command on memory (asked for when there is a
    // card), F2 on the first line, the Arrange menu's line (Esc for -1),
    // then whatever the Arrange step asks (more), and Esc to leave the order
    // menu.
    static std::string ArrangeScript(int memory, int line, const std::string& more = "", bool withCard = true) {
        return "answer menu 1\n" + (withCard ? "answer menu " + std::to_string(memory) + "\n" : std::string()) +
               "answer menu 0 break " + std::to_string(ARRANGE_KEY) + "\n" +
               (line < 0 ? std::string("answer esc\n") : "answer menu " + std::to_string(line) + "\n") + more +
               "answer esc\nopen plugins\n";
    }

    // An order menu's lines as recorded, the selected one marked.
    static std::string Lines(const Order& names, const std::string& selected) {
        std::string text;
        for (const std::string& name : names) text += " | " + std::string(name == selected ? ">" : "") + "\"" + name + "\"";
        return text + " -> ";
    }

    unsigned Calls() { return Reload().positionCalls; }

    // The progress boxes of the moves (a connect draws its own).
    static std::vector<std::string> MoveBoxes(const HostRun& run) {
        std::vector<std::string> boxes;
        for (const std::string& line : EventLines(run, "PROGRESS "))
            if (line.find("| \"" + Msg(MChangeOrder) + "\" |") != std::string::npos) boxes.push_back(line);
        return boxes;
    }

    // The boxes that wait for an answer (a connect's first message shows nothing).
    static std::vector<std::string> AnsweredBoxes(const HostRun& run) {
        std::vector<std::string> boxes;
        for (const std::string& line : EventLines(run, "MESSAGE "))
            if (line.find(" buttons=") != std::string::npos) boxes.push_back(line);
        return boxes;
    }

    // The names the host's panel showed in its last listing.
    static Order LastPanel(const HostRun& run) {
        size_t at = run.transcript.rfind("\nPANEL 1 ");
        Order names;
        std::regex item("^PITEM \\d+ name=\"([^\"]*)\"");
        std::istringstream text(run.transcript.substr(at == std::string::npos ? 0 : at + 1));
        std::string line;
        std::getline(text, line);
        while (std::getline(text, line) && line.compare(0, 6, "PITEM ") == 0) {
            std::smatch match;
            if (std::regex_search(line, match, item) && match[1] != "..") names.push_back(match[1]);
        }
        return names;
    }
};

// The player changed after the order menu read its files (another program,
// a card swapped): the arrangement plans from what the player holds now.
TEST_F(Arrange, PlansFromTheFilesThePlayerHoldsWhenTheyChangedBehindTheMenu) {
    struct Case {
        const char* title;
        std::function<void(Player&)> change;
        Order expected;
    } cases[] = {
        {"a file added", [](Player& p) { p.memories[1].files.push_back({50, "3 three.mp3", JAN_1, 0x6000, 100}); },
         {"1 One.mp3", "2 two.mp3", "3 three.mp3", "10 Ten.mp3", "B side.mp3"}},
        {"a file erased", [](Player& p) { p.memories[1].files.erase(p.memories[1].files.begin() + 1); },
         {"1 One.mp3", "10 Ten.mp3", "B side.mp3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        player.memories[0].files.clear();
        player.memories[1].files.clear();
        AddCard();
        HostRun run = PlayHeld("open disks\n" + Hold() + ArrangeScript(1, ARRANGE_BY_NAME), [&] {
            player = Reload();
            c.change(player);
            Store();
        });
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_TRUE(AnsweredBoxes(run).empty()) << run.transcript;
        Player after = Reload();
        EXPECT_EQ(Names(after, 1), c.expected);
        EXPECT_EQ(Names(after, 0), (Order{"z internal.mp3", "a internal.mp3"}));
    }
}

// A move refused while a file came: the retry finds other files than those
// planned for, and plans again from them instead of sending nothing.
TEST_F(Arrange, ARetryAfterThePlayerChangedPlansAgain) {
    AddCard();
    HostRun run = PlayHeld("open disks\n" + Hold(1) + ArrangeScript(1, ARRANGE_BY_NAME, "answer button 0\n"), [&] {
        player = Reload();
        player.faults.push_back({FAULT_MOVE, 0, false, false});
        player.memories[1].files.push_back({50, "3 three.mp3", JAN_1, 0x6000, 100});
        Store();
    });
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(AnsweredBoxes(run).size(), 1u) << run.transcript;
    EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
    EXPECT_EQ(Names(Reload(), 1), (Order{"1 One.mp3", "2 two.mp3", "3 three.mp3", "10 Ten.mp3", "B side.mp3"}));
}

TEST_F(Arrange, EachEntryPutsTheCardInItsOrderWithTheFewestMoves) {
    Write("lists\\order.m3u", "#EXTM3U\r\n..\\Music\\1 one.MP3\r\nC:\\Other\\B side.mp3\r\n");
    struct Case {
        int line;
        const char* what;
        Order order;
        unsigned calls;
    } cases[] = {
        {ARRANGE_BY_NAME, "by name", {"1 One.mp3", "2 two.mp3", "10 Ten.mp3", "B side.mp3"}, 2},
        {ARRANGE_BY_NAME_REVERSED, "by name reversed", {"B side.mp3", "10 Ten.mp3", "2 two.mp3", "1 One.mp3"}, 1},
        {ARRANGE_BY_DATE, "by date", {"2 two.mp3", "B side.mp3", "1 One.mp3", "10 Ten.mp3"}, 2},
        {ARRANGE_BACKWARDS, "backwards", {"B side.mp3", "1 One.mp3", "2 two.mp3", "10 Ten.mp3"}, 3},
        {ARRANGE_PLAYLIST, "as the playlist", {"1 One.mp3", "B side.mp3", "10 Ten.mp3", "2 two.mp3"}, 2},
    };
    AddCard();
    const Order present = Names(player, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostRun run = Play("otherdir lists order.m3u\n" + ArrangeScript(1, c.line));
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        Player after = Reload();
        EXPECT_EQ(Names(after, 1), c.order);
        EXPECT_EQ(after.positionCalls, c.calls);
        EXPECT_EQ(Names(after, 0), (Order{"z internal.mp3", "a internal.mp3"}));
        EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
        // The order menu comes back with the new order.
        std::vector<std::string> menus = EventLines(run, "MENU flags=0x0 help=\"ChangeOrder\" ");
        ASSERT_EQ(menus.size(), 2u) << run.transcript;
        // The selection follows the file that was highlighted.
        EXPECT_NE(menus[1].find(Lines(c.order, present[0])), std::string::npos) << menus[1];
    }
}

TEST_F(Arrange, ShufflingGivesANewOrderOfTheSameFilesEachTime) {
    AddCard();
    Order before = Names(player, 1);
    for (int round = 0; round < 3; ++round) {
        HostRun run = Play(ArrangeScript(1, ARRANGE_SHUFFLED));
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        Order after = Names(Reload(), 1);
        EXPECT_NE(after, before);
        EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), before.begin()));
        player = Reload();
        before = after;
    }
}

TEST_F(Arrange, TheMenuShowsItsEntriesAndEscArrangesNothing) {
    AddCard();
    HostRun run = Play(ArrangeScript(1, -1));
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::vector<std::string> menus = EventLines(run, "MENU flags=0x2 help=\"ChangeOrder\" ");
    ASSERT_EQ(menus.size(), 1u) << run.transcript;
    std::string lines = "title=\"" + Msg(MArrangeTitle) + "\" bottom=\"\" breaks=[] items=8";
    for (int id : {MArrangeByName, MArrangeByNameReversed, MArrangeByDate, MArrangeBackwards, MArrangeShuffled,
                   MArrangePlaylist})
        lines += " | \"" + Msg(id) + "\"";
    lines += " | --- | \"" + Msg(MArrangeSave) + "\"";
    EXPECT_NE(menus[0].find(lines), std::string::npos) << menus[0] << "\n" << lines;
    EXPECT_EQ(Calls(), 0u);
}

// Esc at a progress box stops before the next move: the player holds the
// moves made so far, and the open panel shows that order.
TEST_F(Arrange, EscInALongReorderLeavesTheMovesMadeAndThePanelShowsThem) {
    const int FILES = 40, ESC_AT = 11;
    for (int i = 0; i < FILES; ++i) AddFile(0, "song " + std::to_string(i) + ".mp3", 100);
    player.memories[1].absent = true;
    HostRun run = Play("open disks\nesc at progress " + std::to_string(ESC_AT) + "\n" +
                       ArrangeScript(0, ARRANGE_BACKWARDS, "answer button 0\n", false) + "list\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;

    std::vector<int> current, wanted;
    for (const PlayerFile& file : player.memories[0].files) current.push_back(file.number);
    wanted.assign(current.rbegin(), current.rend());
    std::vector<OrderMove> moves(FILES);
    ASSERT_EQ(PlanMoves(current.data(), wanted.data(), FILES, moves.data()), FILES - 1);
    Player expected = player;
    for (int k = 0; k < ESC_AT - 1; ++k) expected.memories[0].Place(moves[k].file, moves[k].place);

    Player after = Reload();
    EXPECT_EQ(after.positionCalls, static_cast<unsigned>(ESC_AT - 1));
    EXPECT_EQ(Names(after, 0), Names(expected, 0));
    EXPECT_EQ(LastPanel(run), Names(after, 0));
    std::vector<std::string> boxes = MoveBoxes(run);
    ASSERT_EQ(boxes.size(), static_cast<size_t>(ESC_AT)) << run.transcript;
    char moving[64];
    snprintf(moving, sizeof moving, Msg(MArrangeMoving).c_str(), ESC_AT, FILES - 1);
    EXPECT_NE(boxes.back().find("\"" + Msg(MChangeOrder) + "\" | \"" + moving + "\""), std::string::npos)
        << boxes.back();
    // Esc is no failure: FAR's interrupt question is the only box answered.
    std::vector<std::string> answered = AnsweredBoxes(run);
    ASSERT_EQ(answered.size(), 1u) << run.transcript;
    EXPECT_NE(answered[0].find(Msg(MInterruptQuestion)), std::string::npos) << answered[0];
}

TEST_F(Arrange, AMemoryInOrderSendsNothing) {
    for (const char* name : {"1 a.mp3", "2 b.mp3", "10 c.mp3"}) AddFile(0, name, 100);
    player.memories[1].absent = true;
    HostRun run = Play(ArrangeScript(0, ARRANGE_BY_NAME, "", false));
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(Calls(), 0u);
    EXPECT_TRUE(MoveBoxes(run).empty()) << run.transcript;
}

// Saved, shuffled, then the saved playlist applied: the saved order is back.
TEST_F(Arrange, ASavedPlaylistBringsTheOrderBack) {
    AddCard();
    CreateDirectoryA((folder + "lists").c_str(), nullptr);
    const std::string saved = "MPIO FL100 - " + Msg(MExternalMemory) + ".m3u";
    HostRun run = Play("otherdir lists\n" + ArrangeScript(1, SAVE_LINE));
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(ReadLocal("lists\\" + saved), "10 Ten.mp3\r\n2 two.mp3\r\n1 One.mp3\r\nB side.mp3\r\n");
    EXPECT_TRUE(run.Has("CONTROL FCTL_UPDATEANOTHERPANEL")) << run.transcript;
    EXPECT_EQ(Calls(), 0u);

    Order order = Names(player, 1);
    run = Play(ArrangeScript(1, ARRANGE_SHUFFLED));
    player = Reload();
    ASSERT_NE(Names(player, 1), order);
    run = Play("otherdir lists \"" + saved + "\"\n" + ArrangeScript(1, ARRANGE_PLAYLIST));
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(Names(Reload(), 1), order);
    EXPECT_TRUE(AnsweredBoxes(run).empty()) << run.transcript;
}

TEST_F(Arrange, AnExistingPlaylistIsReplacedOnlyWhenTheUserSaysSo) {
    AddCard();
    const std::string saved = "lists\\MPIO FL100 - " + Msg(MExternalMemory) + ".m3u";
    Write(saved, "old\r\n");
    struct Case {
        const char* answer;
        const char* content;
    } cases[] = {
        {"answer esc\n", "old\r\n"},
        {"answer button 1\n", "old\r\n"},
        {"answer button 0\n", "10 Ten.mp3\r\n2 two.mp3\r\n1 One.mp3\r\nB side.mp3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        HostRun run = Play("otherdir lists\n" + ArrangeScript(1, SAVE_LINE, c.answer));
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        std::vector<std::string> boxes = EventLines(run, "MESSAGE flags=0x1 ");
        ASSERT_EQ(boxes.size(), 1u) << run.transcript;
        EXPECT_NE(boxes[0].find("\"" + Msg(MOverwriteTitle) + "\" | \"" + Msg(MOverwriteText) + "\""),
                  std::string::npos)
            << boxes[0];
        EXPECT_EQ(ReadLocal(saved), c.content);
    }
}

// A playlist that replaces another on a disk too full for the new one: the
// old one stays whole, and nothing of the new one is left. The disk is a
// small one the test run mounts, filled here; without it there is nothing
// to try.
TEST_F(Arrange, APlaylistThatDoesNotFitLeavesTheOldOneWhole) {
    const char* mounted = getenv("MPIO_FULL_DISK");
    if (!mounted) GTEST_SKIP() << "no small disk";
    std::string disk = std::string("Z:") + mounted;
    std::replace(disk.begin(), disk.end(), '/', '\\');
    ULARGE_INTEGER total;
    if (!GetDiskFreeSpaceExA(disk.c_str(), nullptr, &total, nullptr) || total.QuadPart > (1u << 20))
        GTEST_SKIP() << disk << " is no small disk";
    // More than a block of names: the old playlist's room is not enough.
    for (int i = 0; i < 200; ++i) AddFile(1, "a name of thirty bytes " + std::to_string(1000 + i) + ".mp3", 100);
    std::string saved = disk + "\\MPIO FL100 - " + Msg(MExternalMemory) + ".m3u";
    std::string filler = disk + "\\filler";
    std::ofstream(saved, std::ios::binary) << "old\r\n";
    HANDLE fill = CreateFileA(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(fill, INVALID_HANDLE_VALUE);
    std::string block(4096, 'f');
    for (size_t size = block.size(); size > 0; size /= 2) {
        DWORD written;
        while (WriteFile(fill, block.data(), static_cast<DWORD>(size), &written, nullptr) && written == size) {
        }
    }
    CloseHandle(fill);
    HostRun run = Play("otherdir \"" + disk + "\"\n" + ArrangeScript(1, SAVE_LINE, "answer button 0\nanswer button 0\n"));
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::vector<std::string> boxes = AnsweredBoxes(run);
    ASSERT_EQ(boxes.size(), 2u) << run.transcript;
    EXPECT_NE(boxes[1].find("\"" + Msg(MChangeOrder) + "\""), std::string::npos) << boxes[1];
    std::ifstream kept(saved, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old\r\n");
    kept.close();
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((disk + "\\*").c_str(), &data);
    std::vector<std::string> names;
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (data.cFileName[0] != '.') names.push_back(data.cFileName);
        } while (FindNextFileA(find, &data));
        FindClose(find);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"MPIO FL100 - " + Msg(MExternalMemory) + ".m3u", "filler"}));
    DeleteFileA(filler.c_str());
    DeleteFileA(saved.c_str());
}

// The player's name is outside input: one that would lead out of the
// folder names no playlist.
TEST_F(Arrange, APlayerNameThatWouldLeaveTheFolderSavesNothing) {
    AddCard();
    player.name = "..\\up";
    CreateDirectoryA((folder + "lists").c_str(), nullptr);
    HostRun run = Play("otherdir lists\n" + ArrangeScript(1, SAVE_LINE, "answer button 0\n"));
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::vector<std::string> boxes = AnsweredBoxes(run);
    ASSERT_EQ(boxes.size(), 1u) << run.transcript;
    EXPECT_NE(boxes[0].find("\"" + Msg(MUnsafeNameTitle) + "\""), std::string::npos) << boxes[0];
    EXPECT_FALSE(LocalExists("up - " + Msg(MExternalMemory) + ".m3u"));
}

TEST_F(Arrange, PlaylistEntriesWithoutAFileAreNamedAfterwards) {
    AddCard();
    Write("lists\\order.pls", "[playlist]\r\nFile1=gone.mp3\r\nFile2=B side.mp3\r\nFile3=http://radio/live\r\n"
                              "File4=also gone.mp3\r\n");
    HostRun run = Play("otherdir lists order.pls\n" + ArrangeScript(1, ARRANGE_PLAYLIST, "answer button 0\n"));
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(Names(Reload(), 1), (Order{"B side.mp3", "10 Ten.mp3", "2 two.mp3", "1 One.mp3"}));
    std::vector<std::string> boxes = AnsweredBoxes(run);
    ASSERT_EQ(boxes.size(), 1u) << run.transcript;
    char count[128];
    snprintf(count, sizeof count, Msg(MPlaylistUnmatched).c_str(), 2);
    EXPECT_NE(boxes[0].find("help=\"ChangeOrder\""), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("\"" + std::string(count) + "\" | \"gone.mp3\" | \"also gone.mp3\" | [" + Msg(MOk) + "]"),
              std::string::npos)
        << boxes[0];
}

TEST_F(Arrange, WithoutAPlaylistUnderTheOtherCursorNothingMoves) {
    AddCard();
    Write("lists\\notes.txt", "B side.mp3\r\n");
    CreateDirectoryA((folder + "lists\\sub.m3u").c_str(), nullptr);
    for (const char* cursor : {"notes.txt", "sub.m3u", ".."}) {
        SCOPED_TRACE(cursor);
        HostRun run = Play(std::string("otherdir lists ") + cursor + "\n" +
                           ArrangeScript(1, ARRANGE_PLAYLIST, "answer button 0\n"));
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        std::vector<std::string> boxes = EventLines(run, "MESSAGE flags=0x1 ");
        ASSERT_EQ(boxes.size(), 1u) << run.transcript;
        EXPECT_NE(boxes[0].find("\"" + Msg(MNoPlaylist) + "\""), std::string::npos) << boxes[0];
        EXPECT_EQ(Calls(), 0u);
    }
}

// The library's answer to a move is not looked at; the order read back
// shows the file the player refused to move. Retry plans again from the
// order the player shows then; Cancel leaves that order.
TEST_F(Arrange, AMoveThePlayerRefusedIsToldWithTheFileItsNameAndCanBeRetried) {
    struct Case {
        const char* answer;
        unsigned calls;
        bool arranged;
    } cases[] = {{"answer button 1\n", 3, false}, {"answer button 0\n", 5, true}};
    AddCard();
    PlayerFault fault;
    fault.command = FAULT_MOVE;
    player.faults.push_back(fault);
    const Player start = player;
    Order backwards = {"B side.mp3", "1 One.mp3", "2 two.mp3", "10 Ten.mp3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        player = start;
        HostRun run = Play(ArrangeScript(1, ARRANGE_BACKWARDS, c.answer));
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        Player after = Reload();
        EXPECT_EQ(after.positionCalls, c.calls);
        EXPECT_TRUE(after.faults.empty());
        EXPECT_EQ(Names(after, 1) == backwards, c.arranged) << run.transcript;
        std::vector<std::string> boxes = EventLines(run, "MESSAGE flags=0x1 ");
        ASSERT_EQ(boxes.size(), 1u) << run.transcript;
        // Backwards keeps one file and moves the others, the last wanted
        // first: the refused move is the one that was to put the new last
        // file last.
        EXPECT_NE(boxes[0].find("help=\"Failure\" buttons=2 | \"" + Msg(MChangeOrder) + "\" | \"" +
                                Msg(MFailOrderMove) + "\" | \"MPIO:\\\\10 Ten.mp3\" | "),
                  std::string::npos)
            << boxes[0];
        EXPECT_NE(boxes[0].find("\"" + Msg(MCauseRefused) + "\" | [&Retry] [&Cancel]"), std::string::npos)
            << boxes[0];
    }
}

}  // namespace
