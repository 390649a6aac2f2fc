/*
 * Plays one long scripted session against the simulated player, then checks the transcript for
 * trouble and leaked blocks, and the reloaded player for what the session should have left on it.
 */
#include <gtest/gtest.h>

#include "player_fixture.h"

namespace {

class Session : public PlayerTest {};

// Every tool once, on the open panel and on a borrowed one, with a failed
// preset upload among them: nothing the plugin allocated outlives it.
TEST_F(Session, AWholeSessionLeavesNoBlockBehind) {
    AddFile(0, "a.mp3", 1000);
    AddFile(0, "fmconfig.dat", 360);
    AddFile(0, "b.mp3", 2000);
    AddFile(1, "c.mp3", 3000);
    // The upload breaks off after 100 of the file's 360 bytes with the player still plugged in, so
    // the cleanup of a failed save is covered too.
    player.faults.push_back(PlayerFault{FAULT_UPLOAD, 100, false});
    HostRun run = Play(
        "open disks\n"
        "cursor fmconfig.dat\nanswer dialog 63 set 3=First\nanswer button 0\nkey F4\n"  // upload fails
        "answer dialog 63 set 3=Second\nkey F4\n"
        "answer menu 1\nanswer menu 0\nanswer menu 0 break 1\nanswer menu 1 break 0\nanswer esc\nopen plugins\n"
        "answer menu 2\nanswer dialog 63 set 4=099.00\nopen plugins\n"
        "answer menu 4\nanswer menu 1\nanswer button 1\nopen plugins\n"
        "answer dialog 6 set 2=4\nconfigure\n"
        "key Ctrl+R\nlist\nclose\n"
        "answer menu 1\nanswer menu 0\nanswer menu 1 break 1\nanswer esc\nopen plugins\n"
        "answer menu 2\nanswer esc\nopen plugins\n"
        "answer menu 4\nanswer menu 0\nanswer button 0\nopen plugins\n"
        "answer esc\nopen plugins\n"
        "exit\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    for (const char* trouble : {"FAULT", "HOST WARNING", "UNANSWERED", "BAD ANSWER", "UNUSED ANSWER"})
        EXPECT_FALSE(run.Has(trouble)) << trouble << "\n" << run.transcript;
    EXPECT_TRUE(run.Has("live blocks after exit: 0")) << run.transcript;

    Player after = Reload();
    // The preset file started second and ends last, which is why its content is read at index 2
    // below.
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"a.mp3", "b.mp3", "fmconfig.dat"}));
    // Formatting the card was confirmed with button 1; the later format of the internal memory got
    // button 0, so its files remain.
    EXPECT_TRUE(after.memories[1].files.empty());
    std::string presets = Content(0, after.memories[0].files[2]);
    ASSERT_EQ(presets.size(), 360u);
    // The explicit length 7 keeps the closing zero in the comparison.
    EXPECT_EQ(presets.substr(0, 7), std::string("Second\0", 7));
}

}  // namespace
