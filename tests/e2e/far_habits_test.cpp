// FAR's own habits, on both builds: Esc asks FAR's interrupt question where
// its Confirmations say so, the console title is the host's again once an
// operation has ended, F7 says that the player has no folders, and "mpio:"
// on the command line opens the panel.
#include <gtest/gtest.h>

#include "host/messages.h"
#include "player_fixture.h"
#include "transcript_text.h"

namespace {

class FarHabits : public OnBothBuilds<PlayerTest> {
protected:
    void SetUp() override {
        OnBothBuilds<PlayerTest>::SetUp();
        // 64 KB a second in 8 KB chunks: the long file takes 4 s.
        player.speed = 64 * 1024;
        player.chunk = 8 * 1024;
        AddFile(0, "long.mp3", 256 * 1024);
        AddFile(0, "short.mp3", 4000);
    }

    std::string InterruptQuestion() const { return Quoted(Msg(MInterruptQuestion)); }
};

// The copy dialog is closed by its first button.
const char CopyLong[] = "open disks\ncursor long.mp3\nanswer dialog 4\nesc at progress 3\n";

TEST_P(FarHabits, EscAsksFirstAndNoLetsTheCopyRunToItsEnd) {
    HostRun run = Play(std::string(CopyLong) + "answer button 1\nget out\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CountLines(run, "MESSAGE ", InterruptQuestion()), 1) << run.transcript;
    EXPECT_TRUE(run.Has("help=\"Interrupt\"")) << run.transcript;
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 1") << run.transcript;
    EXPECT_EQ(ReadLocal("out\\long.mp3"), Content(0, player.memories[0].files[0]));
    EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
}

TEST_P(FarHabits, EscAndYesStopTheCopy) {
    HostRun run = Play(std::string(CopyLong) + "answer button 0\nget out\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CountLines(run, "MESSAGE ", InterruptQuestion()), 1) << run.transcript;
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> -1") << run.transcript;
    EXPECT_FALSE(LocalExists("out\\long.mp3"));
}

TEST_P(FarHabits, WithTheConfirmationOffEscStopsAtOnce) {
    HostRun run = Play(std::string(CopyLong) + "get out\n", true, "--confirmations copy,move,delete");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CountLines(run, "MESSAGE ", InterruptQuestion()), 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> -1") << run.transcript;
    EXPECT_FALSE(LocalExists("out\\long.mp3"));
}

// After every kind of operation, and after a cancelled one, the console
// shows the host's title again.
TEST_P(FarHabits, TheHostsTitleIsBackAfterEachOperation) {
    Write("in\\new.mp3", std::string(20000, 'n'));
    HostRun run = Play(std::string(CopyLong) + "answer button 0\nget out\n" +
                       "cursor short.mp3\nanswer dialog 4\nget out\n"
                       "cursor short.mp3\nanswer dialog 4\nget moved move\n"
                       "put in new.mp3\n"
                       "cursor new.mp3\nanswer button 0\ndelete\n",
                       true, "--confirmations copy,move,delete,interrupt");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CountLines(run, "MESSAGE ", InterruptQuestion()), 1) << run.transcript;
    EXPECT_FALSE(run.Has("TITLE left")) << run.transcript;
    EXPECT_TRUE(run.Has("PROGRESS ")) << run.transcript;
    EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
}

// The tools and keys too: after a rename, a change of the playing order (one
// move, a whole arrangement), the presets editor and a format the console
// shows the host's title again, and FAR 3's taskbar button no progress.
struct ToolCase {
    const char* name;
    const char* script;
};

TEST_P(FarHabits, TheHostsTitleIsBackAfterEachTool) {
    const ToolCase cases[] = {
        {"rename", "open disks\ncursor short.mp3\nanswer dialog 5 set 3=renamed.mp3\nkey Shift+F6\n"},
        {"order move", "answer menu 1\nanswer menu 0\nanswer menu 0 break 1\nanswer esc\nopen plugins\n"},
        {"order arranged",
         "answer menu 1\nanswer menu 0\nanswer menu 0 break 4\nanswer menu 1\nanswer esc\nopen plugins\n"},
        {"presets", "answer menu 2\nanswer dialog 63\nopen plugins\n"},
        {"format", "answer menu 4\nanswer menu 0\nanswer button 1\nopen plugins\n"},
    };
    player.speed = 0;  // a format goes over the whole memory
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.name);
        HostRun run = Play(c.script);
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_FALSE(run.Has("TITLE left")) << run.transcript;
        EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
        // FAR 3's taskbar button is cleared too.
        if (run.Has("taskbar at exit: ")) {
            EXPECT_TRUE(run.Has("taskbar at exit: TBPS_NOPROGRESS")) << run.transcript;
        }
    }
}

TEST_P(FarHabits, F7SaysThatThePlayerHasNoFolders) {
    HostRun run = Play("open disks\nanswer button 0\nkey F7\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has("help=\"NoFolders\"")) << run.transcript;
    EXPECT_TRUE(run.Has(Quoted(Msg(MNoFolders)))) << run.transcript;
    EXPECT_FALSE(run.Has("left to the host")) << run.transcript;
}

// What follows the colon names nothing on a player without folders.
TEST_P(FarHabits, ThePrefixIsListedAndOpensThePanel) {
    HostRun run = Play("info\nopen 4\nlist\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has("prefix=\"mpio\"")) << run.transcript;
    EXPECT_TRUE(run.Has("short.mp3")) << run.transcript;
    EXPECT_TRUE(run.Has("PANEL 1 ")) << run.transcript;
}

INSTANTIATE_ON_BOTH_BUILDS(FarHabits);

}  // namespace
