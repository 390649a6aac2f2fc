#include <gtest/gtest.h>

#include "held_scenario.h"
#include "host/messages.h"
#include "transcript_text.h"

namespace {

class DeleteFiles : public HeldScenarioTest {
protected:
    void SetUp() override {
        HeldScenarioTest::SetUp();
        AddFile(0, "a.mp3", 1000);
        AddFile(0, "music/b.mp3", 2000);
        AddFile(1, "c.mp3", 3000);
        AddFile(1, "d.mp3", 4000);
    }


    // Every file of both memories, internal first.
    std::vector<std::string> AllNames(const Player& state) {
        std::vector<std::string> names = Names(state, 0);
        for (const std::string& name : Names(state, 1)) names.push_back(name);
        return names;
    }
};
class DeleteFilesOnBoth : public OnBothBuilds<DeleteFiles> {};

// The question names one file by what follows its last "\", "/" or ":", and
// several by their number; confirmed or silent, exactly those files go.
struct ConfirmCase {
    std::string select;
    bool silent;
    int text;
    std::string argument;
    std::vector<std::string> left;
};

class DeleteFilesConfirmed : public DeleteFiles, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(DeleteFilesConfirmed, AsksAndErasesTheChosenFiles) {
    const ConfirmCase& c = GetParam();
    HostRun run = Play("open disks\n" + c.select + (c.silent ? "delete silent\n" : "answer button 0\ndelete\n"));
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "DeleteFiles"), "-> 1") << run.transcript;
    std::string question = "buttons=2 | " + Quoted(Msg(MDeleteTitle)) + " | " + Quoted(MsgWith(c.text, c.argument)) +
                           " | [" + Msg(MDeleteTitle) + "] [&Cancel] -> 0";
    EXPECT_EQ(run.Has(question), !c.silent) << run.transcript;
    EXPECT_EQ(CountLines(run, "MESSAGE ", Quoted(Msg(MDeleteTitle))), c.silent ? 0 : 1);
    EXPECT_TRUE(run.Has("SELECTION after DeleteFiles kept: none")) << run.transcript;
    EXPECT_EQ(AllNames(Reload()), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteFilesConfirmed,
    ::testing::Values(ConfirmCase{"cursor c.mp3\n", false, MDeleteOne, "c.mp3", {"a.mp3", "music/b.mp3", "d.mp3"}},
                      ConfirmCase{"cursor music/b.mp3\n", false, MDeleteOne, "b.mp3", {"a.mp3", "c.mp3", "d.mp3"}},
                      ConfirmCase{"select a.mp3 music/b.mp3 d.mp3\n", false, MDeleteMany, "3", {"c.mp3"}},
                      ConfirmCase{"select a.mp3 d.mp3\n", true, MDeleteMany, "2", {"music/b.mp3", "c.mp3"}}));

class DeleteFilesDeclined : public DeleteFiles, public ::testing::WithParamInterface<const char*> {};

TEST_P(DeleteFilesDeclined, LeavesThePlayerAlone) {
    HostRun run = Play("open disks\nselect a.mp3 c.mp3\n" + std::string(GetParam()) + "\ndelete\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "DeleteFiles"), "-> 0") << run.transcript;
    EXPECT_EQ(run.transcript.find("PROGRESS ", run.transcript.find("SCRIPT 4")), std::string::npos);
    EXPECT_TRUE(run.Has("SELECTION after DeleteFiles kept: \"a.mp3\", \"c.mp3\"")) << run.transcript;
    EXPECT_EQ(AllNames(Reload()), AllNames(player));
}

INSTANTIATE_TEST_SUITE_P(Answers, DeleteFilesDeclined, ::testing::Values("answer button 1", "answer esc"));

// A fault at the second of three erases, with the player pulled out or
// not, and Cancel in the failure box: the first file is gone and
// deselected, the others stay on the player and selected. A player still
// there is re-read; one that no longer answers is not listed as empty: its
// panel closes.
class DeleteFilesFault : public DeleteFiles, public ::testing::WithParamInterface<bool> {};

TEST_P(DeleteFilesFault, KeepsWhatWasDoneAndStopsThere) {
    bool unplug = GetParam();
    HostRun run = PlayHeld("open disks\nselect a.mp3 c.mp3 d.mp3\nanswer button 0\nanswer button 3\n" + Hold(1) +
                               "delete\n",
                           [&] { AppendToPlayer(std::string("fault erase 0") + (unplug ? " unplug" : "")); });
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "DeleteFiles"), "-> 0") << run.transcript;
    EXPECT_TRUE(run.Has("SELECTION after DeleteFiles kept: \"c.mp3\", \"d.mp3\"")) << run.transcript;
    EXPECT_EQ(CountLines(run, "MESSAGE ", "help=\"Failure\""), 1) << run.transcript;
    // The host's refresh after the call sees the list the plugin read again.
    EXPECT_TRUE(run.InOrder({"SELECTION after DeleteFiles", unplug ? "ClosePlugin panel=1 handle="
                                                                   : "GetFindData panel=1 -> 1 items=3"}))
        << run.transcript;
    Player after = Reload();
    EXPECT_EQ(after.unplugged, unplug);
    EXPECT_EQ(AllNames(after), (std::vector<std::string>{"music/b.mp3", "c.mp3", "d.mp3"}));
}

INSTANTIATE_TEST_SUITE_P(PlayerPulledOut, DeleteFilesFault, ::testing::Bool());

TEST_P(DeleteFilesOnBoth, ALongNameIsCutInTheQuestionAndTheFileStillGoes) {
    std::string name = std::string(PLAYER_NAME_LIMIT - 4, 'n') + ".mp3";
    AddFile(0, name, 100);
    HostRun run = Play("open disks\ncursor 3\nanswer button 0\ndelete\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_FALSE(run.Has("FAULT")) << run.transcript;
    EXPECT_EQ(CallResult(run, "DeleteFiles"), "-> 1") << run.transcript;
    std::vector<std::string> asked = EventLines(run, "MESSAGE flags=0x0 ");
    ASSERT_EQ(asked.size(), 1u) << run.transcript;
    EXPECT_LT(asked[0].size(), 400u) << asked[0];
    EXPECT_EQ(AllNames(Reload()), (std::vector<std::string>{"a.mp3", "music/b.mp3", "c.mp3", "d.mp3"}));
}

INSTANTIATE_ON_BOTH_BUILDS(DeleteFilesOnBoth);

}  // namespace
