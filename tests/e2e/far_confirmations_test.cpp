/*
 * Plays one fixed script of two downloads, two uploads and an erase against the simulated player,
 * once for each set of host options. Answers go into the script only where a question is due, and
 * the transcript is then searched for the questions that came. The files must end up the same in
 * every case, whether the user was asked or not.
 */
#include <gtest/gtest.h>

#include "host/messages.h"
#include "player_fixture.h"
#include "transcript_text.h"

namespace {

// FAR's Confirmations settings, as the host reports them, decide which
// questions come: overwriting on a copy, on a move, and deleting. A host
// too old to report them gets every question.
struct SettingsCase {
    const char* options;
    bool copyAsks;
    bool moveAsks;
    bool deleteAsks;
};

class FarConfirmations : public PlayerTest, public ::testing::WithParamInterface<SettingsCase> {
protected:
    // The question for a file, answered "Overwrite" when it is to come.
    static std::string Answer(bool asks) { return asks ? "answer dialog button 0\n" : ""; }

    int QuestionsAbout(const HostRun& run, const std::string& name) { return CountQuestions(run, MOverwriteText, name); }

    // The pointer leads into state, so state must outlive it. Only memory 0 is searched, and
    // nullptr means that the name is not there.
    const PlayerFile* OnPlayer(const Player& state, const std::string& name) {
        for (const PlayerFile& file : state.memories[0].files)
            if (file.name == name) return &file;
        return nullptr;
    }
};

TEST_P(FarConfirmations, DecideWhichQuestionsAreAsked) {
    const SettingsCase& c = GetParam();
    // All five start at 3000 bytes while the local c.mp3 and d.mp3 have 2000 and 2500, so the size
    // alone tells later whether an upload replaced its file.
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}) AddFile(0, name, 3000);
    Write("out\\a.mp3", "old a");
    Write("out\\b.mp3", "old b");
    Write("in\\c.mp3", std::string(2000, 'c'));
    Write("in\\d.mp3", std::string(2500, 'd'));
    // Read before the run, because the move takes b.mp3 off the player.
    std::string playerA = Content(0, player.memories[0].files[0]), playerB = Content(0, player.memories[0].files[1]);

    // Answers stand ahead of the command that uses them, and the overwrite answer follows the one
    // for the copy dialog. With "move,drag", for example, only b.mp3 and d.mp3 get an overwrite
    // answer.
    HostRun run = Play("open disks\n"
                       "cursor a.mp3\nanswer dialog 4\n" + Answer(c.copyAsks) + "get out\n"
                       "cursor b.mp3\nanswer dialog 4\n" + Answer(c.moveAsks) + "get out move\n"
                       "otherdir in\n" + Answer(c.copyAsks) + "put in c.mp3\n" +
                       Answer(c.moveAsks) + "put in d.mp3 move\n"
                       "cursor e.mp3\n" + (c.deleteAsks ? "answer button 0\n" : "") + "delete\n",
                       true, c.options);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
    EXPECT_EQ(QuestionsAbout(run, "a.mp3"), c.copyAsks ? 1 : 0) << run.transcript;
    EXPECT_EQ(QuestionsAbout(run, "b.mp3"), c.moveAsks ? 1 : 0) << run.transcript;
    EXPECT_EQ(QuestionsAbout(run, "c.mp3"), c.copyAsks ? 1 : 0) << run.transcript;
    EXPECT_EQ(QuestionsAbout(run, "d.mp3"), c.moveAsks ? 1 : 0) << run.transcript;
    EXPECT_EQ(CountLines(run, "MESSAGE ", Quoted(MsgWith(MDeleteOne, "e.mp3"))), c.deleteAsks ? 1 : 0);

    // Asked and answered, or not asked: the files are replaced and erased alike.
    EXPECT_EQ(ReadLocal("out\\a.mp3"), playerA);
    EXPECT_EQ(ReadLocal("out\\b.mp3"), playerB);
    EXPECT_FALSE(LocalExists("in\\d.mp3"));
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"a.mp3", "c.mp3", "d.mp3"}));
    const PlayerFile* c3 = OnPlayer(after, "c.mp3");
    const PlayerFile* d4 = OnPlayer(after, "d.mp3");
    // A missing file ends the test here, as the next lines follow both pointers.
    ASSERT_TRUE(c3 && d4);
    EXPECT_EQ(c3->size, 2000u);
    EXPECT_EQ(d4->size, 2500u);
}

// The version cases mark the border: with "none", 1.70.1633 still gets every question and
// 1.70.1634 gets none.
INSTANTIATE_TEST_SUITE_P(
    Settings, FarConfirmations,
    ::testing::Values(SettingsCase{"", true, true, true},
                      SettingsCase{"--confirmations none", false, false, false},
                      SettingsCase{"--confirmations copy", true, false, false},
                      SettingsCase{"--confirmations move,drag", false, true, false},
                      SettingsCase{"--confirmations delete", false, false, true},
                      // Hosts before the command answer 0 to it: everything is asked.
                      SettingsCase{"--far-version 1.70.591 --confirmations none", true, true, true},
                      SettingsCase{"--far-version 1.70.1633 --confirmations none", true, true, true},
                      SettingsCase{"--far-version 1.70.1634 --confirmations none", false, false, false},
                      SettingsCase{"--far-version 1.75.2437 --confirmations none", false, false, false}));

}  // namespace
