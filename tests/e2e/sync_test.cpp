// Making the player match the other panel's folder, from the plugins menu,
// on both builds: the plan box, the copies, the files only on the player,
// the room, the order, and faults in the middle.
#include <gtest/gtest.h>

#include <stdio.h>

#include "host/messages.h"
#include "player_fixture.h"
#include "transcript_text.h"

namespace {

using Order = std::vector<std::string>;

const char SYNC_COMMAND[] = "answer menu 5\n";
// The plan box's buttons with nothing only on the player.
const int GO = 0, GO_LIST = 1, GO_CANCEL = 2;
// ... and with files only on the player.
const int KEEP = 0, FETCH = 1, REMOVE = 2;

std::string Text(int id, int number) {
    char text[512];
    snprintf(text, sizeof text, Msg(id).c_str(), number);
    return Quoted(text);
}

class Sync : public OnBothBuilds<PlayerTest> {
protected:
    // A player without a card, so that no memory is asked for.
    void SetUp() override {
        OnBothBuilds<PlayerTest>::SetUp();
        Reset();
    }
    void Reset() {
        player = Player();
        player.memories[0].capacity = 8u << 20;
    }

    // A local file below "src", its content made from its name and size.
    void Local(const std::string& path, size_t size) {
        Write("src\\" + path, std::string(size, path[path.find_last_of('\\') + 1]));
    }

    // Opens the panel, points the other panel at src and runs the command;
    // answers: the plan box's and what follows, then the result box.
    HostRun Run(const std::string& answers, const std::string& before = "") {
        return Play("open disks\notherdir src\n" + before + SYNC_COMMAND + answers + "open plugins\n");
    }

    std::string ResultBox(const HostRun& run) {
        for (const std::string& line : EventLines(run, "MESSAGE "))
            if (line.find(Quoted(Msg(MSyncDone))) != std::string::npos ||
                line.find(Quoted(Msg(MSyncNotDone))) != std::string::npos)
                return line;
        return "<no result box>";
    }

    bool Done(const HostRun& run) { return ResultBox(run).find(Quoted(Msg(MSyncDone))) != std::string::npos; }

    // Every file of the memory holds what its local source holds.
    void ExpectWhole(int memory) {
        Player after = Reload();
        for (const PlayerFile& file : after.memories[memory].files)
            EXPECT_EQ(Content(memory, file), std::string(file.size, file.name[0])) << file.name;
    }
};

// A source of three tracks and an album folder, as a copy takes it: the
// folder's files in natural order, then its sub-folders.
TEST_P(Sync, OntoAnEmptyMemoryEverythingIsCopiedInTheFoldersOrder) {
    Local("10 Ten.mp3", 1000);
    Local("2 Two.mp3", 2000);
    Local("Album\\b.mp3", 300);
    Local("Album\\a.mp3", 400);
    Local("1 One.mp3", 1500);
    HostRun run = Run("answer button " + std::to_string(GO) + "\nanswer button 0\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has(Quoted(Msg(MSyncTitle)))) << run.transcript;
    EXPECT_TRUE(Done(run)) << ResultBox(run);
    EXPECT_NE(ResultBox(run).find(Text(MSyncCopied, 5)), std::string::npos) << ResultBox(run);
    EXPECT_EQ(Names(Reload(), 0), (Order{"1 One.mp3", "2 Two.mp3", "10 Ten.mp3", "a.mp3", "b.mp3"}));
    ExpectWhole(0);
    EXPECT_TRUE(FailureBoxes(run).empty()) << run.transcript;
}

// Run again right after, the command finds nothing to do.
TEST_P(Sync, ASecondRunFindsNothingToDo) {
    Local("a.mp3", 1000);
    Local("b.mp3", 2000);
    HostRun run = Play("open disks\notherdir src\n" + std::string(SYNC_COMMAND) + "answer button 0\nanswer button 0\n"
                       "open plugins\n" + SYNC_COMMAND + "answer button 0\nopen plugins\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(Done(run)) << run.transcript;
    EXPECT_TRUE(run.InOrder({Quoted(Msg(MSyncDone)), Quoted(Msg(MSyncMatches))})) << run.transcript;
    EXPECT_EQ(CountLines(run, "PROGRESS ", Quoted(Msg(MCopyTitle))) > 0, true);
    EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
}

// The player's files: one the same, one of another size, one the folder no
// longer has; the folder has one more. Each answer to the file only on the
// player, with the memory as it ends.
struct ChangedCase {
    const char* name;
    int button;
    std::string more;  // what the answer asks then
    Order order;
    bool fetched;  // "gone.mp3" is in the folder afterwards
};

TEST_P(Sync, OnlyWhatChangedGoesOverAndTheFileOnlyOnThePlayerIsDealtWithAsChosen) {
    const ChangedCase cases[] = {
        {"keep", KEEP, "", {"config.dat", "changed.mp3", "new.mp3", "same.mp3", "gone.mp3"}, false},
        {"fetch", FETCH, "", {"config.dat", "changed.mp3", "new.mp3", "same.mp3"}, true},
        {"remove", REMOVE, "answer button 0\n", {"config.dat", "changed.mp3", "new.mp3", "same.mp3"}, false},
    };
    for (const ChangedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // The player's own file is never part of a plan: it stays where it is.
        AddFile(0, "config.dat", 64);
        AddFile(0, "gone.mp3", 700);
        AddFile(0, "changed.mp3", 500);
        AddFile(0, "same.mp3", 1000);
        Local("same.mp3", 1000);
        Local("changed.mp3", 800);
        Local("new.mp3", 600);
        DeleteFileA((folder + "src\\gone.mp3").c_str());
        // The player's copy of "same.mp3" is its own content: a copy would change it.
        HostRun run = Run("answer button " + std::to_string(c.button) + "\n" + c.more + "answer button 0\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_TRUE(run.Has(Text(MSyncThere, 1))) << run.transcript;
        EXPECT_TRUE(Done(run)) << ResultBox(run);
        EXPECT_NE(ResultBox(run).find(Text(MSyncCopied, 2)), std::string::npos) << ResultBox(run);
        Player after = Reload();
        EXPECT_EQ(Names(after, 0), c.order);
        for (const PlayerFile& file : after.memories[0].files) {
            if (file.name == "changed.mp3") {
                EXPECT_EQ(file.size, 800u);
            }
            if (file.name == "new.mp3") {
                EXPECT_EQ(Content(0, file), std::string(600, 'n'));
            }
            if (file.name == "same.mp3") {
                EXPECT_NE(Content(0, file), std::string(1000, 's')) << "copied again";
            }
        }
        EXPECT_EQ(LocalExists("src\\gone.mp3"), c.fetched);
        if (c.fetched) {
            EXPECT_EQ(ReadLocal("src\\gone.mp3").size(), 700u);
        }
    }
}

// The file only on the player is never removed before the user chose:
// Cancel in the plan box, or in the question that asks again.
TEST_P(Sync, NothingIsRemovedBeforeTheUserChose) {
    for (const char* answers : {"answer button 4\n", "answer esc\n", "answer button 2\nanswer button 1\nanswer esc\n"}) {
        SCOPED_TRACE(answers);
        Reset();
        AddFile(0, "voice.wav", 700);
        Local("a.mp3", 100);
        HostRun run = Run(answers);
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_TRUE(run.Has(Quoted(Msg(MSyncNowhereElse)))) << run.transcript;
        EXPECT_EQ(Names(Reload(), 0), (Order{"voice.wav"}));
    }
}

// Room: 3000 bytes to copy. Kept, the 1000-byte file only on
// the player leaves no room; removed, it does.
struct RoomCase {
    const char* name;
    uint32_t capacity;
    int button;
    bool offered;  // the removals are offered
    Order order;
};

TEST_P(Sync, APlanThatDoesNotFitDoesNothingAndOneThatFitsOnlyAfterRemovalsRemovesFirst) {
    const RoomCase cases[] = {
        {"short even after removals", 2400, 1, false, {"old.mp3"}},
        {"fits only after removals", 3900, 1, true, {"a.mp3", "b.mp3"}},
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        player.memories[0].capacity = c.capacity;
        AddFile(0, "old.mp3", 1000);
        Local("a.mp3", 1500);
        Local("b.mp3", 1500);
        // Without room to keep it, the first button is Fetch or the list.
        HostRun run = Run(c.offered ? "answer button 1\nanswer button 0\nanswer button 0\n" : "answer button 0\nanswer esc\nanswer button 1\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_TRUE(run.Has(Quoted(Msg(c.offered ? MSyncShortKeeping : MSyncShort)).substr(0, 15))) << run.transcript;
        EXPECT_EQ(Names(Reload(), 0), c.order);
        if (c.offered) {
            // The removal's box comes before the first copy's.
            EXPECT_TRUE(run.InOrder({"PROGRESS", Quoted(Msg(MDeleteTitle)), Quoted(Msg(MCopyTitle))})) << run.transcript;
            EXPECT_TRUE(Done(run)) << ResultBox(run);
        } else {
            EXPECT_EQ(CountLines(run, "PROGRESS ", Quoted(Msg(MCopyTitle))), 0) << run.transcript;
            EXPECT_EQ(CountLines(run, "PROGRESS ", Quoted(Msg(MDeleteTitle))), 0) << run.transcript;
        }
    }
}

// The order afterwards: the folder's, reached with the fewest moves; the
// file kept comes after.
TEST_P(Sync, TheMemoryEndsInTheFoldersOrderWithTheFewestMoves) {
    AddFile(0, "kept.wav", 50);
    for (const char* name : {"5.mp3", "1.mp3", "2.mp3", "3.mp3", "4.mp3"}) {
        AddFile(0, name, 100);
        Local(name, 100);
    }
    HostRun run = Run("answer button " + std::to_string(KEEP) + "\nanswer button 0\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(Done(run)) << ResultBox(run);
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), (Order{"1.mp3", "2.mp3", "3.mp3", "4.mp3", "5.mp3", "kept.wav"}));
    // 1..4 stand in order already: 5 and kept.wav move.
    EXPECT_EQ(after.positionCalls, 2u);
}

// Selected items of the other panel are the source, in the panel's order
// (folders first); the rest of its folder is not.
TEST_P(Sync, TheSelectedItemsAreTheSource) {
    Local("a.mp3", 100);
    Local("b.mp3", 100);
    Local("Album\\c.mp3", 100);
    HostRun run = Run("answer button " + std::to_string(GO) + "\nanswer button 0\n", "otherselect b.mp3 Album\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(Done(run)) << ResultBox(run);
    EXPECT_EQ(Names(Reload(), 0), (Order{"c.mp3", "b.mp3"}));
}

// Another plugin's panel beside the player's (the player's own included),
// or no player panel open: refused, with the reason.
TEST_P(Sync, ASourceThatIsNoLocalFolderIsRefused) {
    Local("a.mp3", 100);
    HostRun plugin = Run("answer button 0\n", "otherplugin\n");
    ASSERT_EQ(plugin.exitCode, 0) << plugin.transcript;
    EXPECT_TRUE(plugin.Has(Quoted(Msg(MSyncNotLocal)))) << plugin.transcript;
    HostRun closed = Play("otherdir src\n" + std::string(SYNC_COMMAND) + "answer button 0\nopen plugins\n");
    ASSERT_EQ(closed.exitCode, 0) << closed.transcript;
    EXPECT_TRUE(closed.Has(Quoted(Msg(MSyncNeedsPanel)))) << closed.transcript;
    EXPECT_TRUE(Names(Reload(), 0).empty());
}

// Two album folders with a track of one name: asked about as a copy asks;
// Keep both stores the second under a numbered name, and a second run
// picks the same one.
TEST_P(Sync, TwoSourcesOfOneNameAreAskedAbout) {
    Local("A\\01.mp3", 100);
    Local("B\\01.mp3", 200);
    const int KEEP_BOTH = 3;  // the same-name box: Overwrite, Skip, Skip all, Keep both, ...
    HostRun run = Run("answer dialog button " + std::to_string(KEEP_BOTH) + "\nanswer button 0\nanswer button 0\n" +
                      std::string("open plugins\n") + SYNC_COMMAND + "answer dialog button " + std::to_string(KEEP_BOTH) +
                      "\nanswer button 0\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(Names(Reload(), 0), (Order{"01.mp3", "01 (2).mp3"}));
    EXPECT_TRUE(run.Has(Quoted(Msg(MSyncMatches)))) << run.transcript;
}

// Esc in the middle (Yes in FAR's interrupt question), and a player pulled
// out in the middle with Retry:
// every file is whole or not there; a second run completes the first.
TEST_P(Sync, StoppedInTheMiddleEveryFileIsWholeAndASecondRunCompletesIt) {
    for (int i = 1; i <= 4; ++i) Local(std::to_string(i) + ".mp3", 100000);
    player.chunk = 8192;
    player.speed = 200000;
    HostRun run = Play("open disks\notherdir src\n" + std::string(SYNC_COMMAND) +
                       "answer button 0\nesc at progress 3\nanswer button 0\nanswer button 0\nopen plugins\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_NE(ResultBox(run).find(Quoted(Msg(MSyncNotDone))), std::string::npos) << run.transcript;
    Player after = Reload();
    EXPECT_LT(after.memories[0].files.size(), 4u);
    ExpectWhole(0);
    HostRun again = Run("answer button 0\nanswer button 0\n");
    EXPECT_TRUE(Done(again)) << again.transcript;
    EXPECT_EQ(Names(Reload(), 0), (Order{"1.mp3", "2.mp3", "3.mp3", "4.mp3"}));
    ExpectWhole(0);
}

TEST_P(Sync, APlayerPulledOutInTheMiddleIsRetried) {
    for (int i = 1; i <= 3; ++i) Local(std::to_string(i) + ".mp3", 10000);
    player.faults = {{FAULT_UPLOAD, 15000, true}};
    player.replug = 1;
    HostRun run = Run("answer button 0\nanswer button 0\nanswer button 0\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(FailureBoxes(run).size(), 1u) << run.transcript;
    EXPECT_TRUE(Done(run)) << ResultBox(run);
    EXPECT_EQ(Names(Reload(), 0), (Order{"1.mp3", "2.mp3", "3.mp3"}));
    ExpectWhole(0);
}

// With a card, the memory is asked for, starting on the cursor's.
TEST_P(Sync, TheMemoryOfTheCursorIsProposed) {
    player.memories[1].capacity = 1u << 20;
    AddFile(0, "internal.mp3", 100);
    AddFile(1, "card.mp3", 100);
    Local("a.mp3", 100);
    HostRun run = Run("answer menu 1\nanswer button " + std::to_string(REMOVE) + "\nanswer button 0\nanswer button 0\n",
                      "cursor card.mp3\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has("| \"" + Msg(MInternalMemory) + "\" | >\"" + Msg(MExternalMemory) + "\" -> 1")) << run.transcript;
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), (Order{"internal.mp3"}));
    EXPECT_EQ(Names(after, 1), (Order{"a.mp3"}));
}

// Pulled out in the middle and given up with Cancel: what was stored is
// whole, and a second run, with the player back, completes the sync.
TEST_P(Sync, APlayerPulledOutAndGivenUpIsCompletedByASecondRun) {
    for (int i = 1; i <= 3; ++i) Local(std::to_string(i) + ".mp3", 10000);
    player.faults = {{FAULT_UPLOAD, 15000, true}};
    const int CANCEL = 3;  // the failure box: Retry, Skip, Skip all, Cancel
    HostRun run = Run("answer button 0\nanswer button " + std::to_string(CANCEL) + "\nanswer button 0\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(FailureBoxes(run).size(), 1u) << run.transcript;
    ExpectWhole(0);
    Player after = Reload();
    int stored = static_cast<int>(after.memories[0].files.size());
    EXPECT_LT(stored, 3);
    EXPECT_NE(ResultBox(run).find(Text(MSyncLeft, 3 - stored)), std::string::npos) << ResultBox(run);
    after.unplugged = false;
    player = after;
    HostRun again = Run("answer button 0\nanswer button 0\n");
    ASSERT_EQ(again.exitCode, 0) << again.transcript;
    EXPECT_TRUE(Done(again)) << again.transcript;
    EXPECT_EQ(Names(Reload(), 0), (Order{"1.mp3", "2.mp3", "3.mp3"}));
    ExpectWhole(0);
}

// A file only on the player whose fetch comes out short is not removed:
// Skip leaves it there, and the result says so.
TEST_P(Sync, AFileWhoseFetchFailedStaysOnThePlayer) {
    AddFile(0, "voice.wav", 5000);
    Local("a.mp3", 100);
    player.faults = {{FAULT_DOWNLOAD, 1000, false, true}};
    HostRun run = Run("answer button " + std::to_string(FETCH) + "\nanswer button 1\nanswer button 0\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(FailureBoxes(run).size(), 1u) << run.transcript;
    EXPECT_FALSE(Done(run)) << ResultBox(run);
    EXPECT_NE(ResultBox(run).find(Text(MSyncSkipped, 1)), std::string::npos) << ResultBox(run);
    EXPECT_EQ(Names(Reload(), 0), (Order{"a.mp3", "voice.wav"}));
    EXPECT_FALSE(LocalExists("src\\voice.wav"));
}

// A file of the folder that cannot be taken (4 GB or more) may be the one
// the player holds under its name: with part of the folder left out, the
// files only on the player are kept, never offered for removal.
TEST_P(Sync, WithPartOfTheFolderLeftOutNothingIsOfferedForRemoval) {
    std::string big = Write("src\\big.mp3", "");
    HANDLE file = CreateFileA(big.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD returned = 0;
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = 5LL << 30;
    EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
    CloseHandle(file);
    Local("a.mp3", 100);
    AddFile(0, "big.mp3", 1000);
    AddFile(0, "voice.wav", 500);
    // The warning about the large file, then Keep, the only choice, and Ok.
    HostRun run = Run("answer button 0\nanswer button " + std::to_string(KEEP) + "\nanswer button 0\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has(Quoted(Msg(MFileTooLarge)))) << run.transcript;
    EXPECT_TRUE(run.Has(Quoted(Msg(MSyncSourceLeftOut)))) << run.transcript;
    EXPECT_FALSE(run.Has(Quoted(Msg(MSyncFetch)))) << run.transcript;
    EXPECT_EQ(Names(Reload(), 0), (Order{"a.mp3", "big.mp3", "voice.wav"}));
}

INSTANTIATE_ON_BOTH_BUILDS(Sync);

}  // namespace
