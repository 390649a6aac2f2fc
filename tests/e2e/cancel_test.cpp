#include <gtest/gtest.h>

#include <stdlib.h>

#include "player_fixture.h"

namespace {

// FAR's Confirmations with "Interrupt operation" off: Esc stops at once.
const char NoInterruptQuestion[] = "--confirmations copy,move,drag,delete,folders";

class Cancel : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // A slow player: 64 KB a second in 8 KB chunks, a 1 MB file takes 16 s.
        player.speed = 64 * 1024;
        player.chunk = 8 * 1024;
        AddFile(0, "long.mp3", 1 << 20);
        AddFile(0, "short.mp3", 16 * 1024);
        CreateDirectoryA((folder + "out").c_str(), nullptr);
    }

    // Milliseconds of the first event line that starts with prefix.
    static long TimeOf(const HostRun& run, const std::string& prefix) {
        for (const std::string& line : EventLines(run, prefix)) {
            size_t at = line.find(" t=");
            if (at != std::string::npos) return atol(line.c_str() + at + 3);
        }
        return -1;
    }
};

TEST_F(Cancel, EscDuringASlowDownloadStopsItSoonAndLeavesNoPartialFile) {
    HostRun run = Play(
        "open disks\ncursor long.mp3\nanswer dialog 4\nesc at progress 3\nget out\n"
        "cursor short.mp3\nanswer dialog 4\nget out\n",
        true, NoInterruptQuestion);
    std::vector<std::string> gets = EventLines(run, "GetFiles ");
    ASSERT_EQ(gets.size(), 2u) << run.transcript;
    EXPECT_NE(gets[0].find("-> -1"), std::string::npos) << gets[0];  // an abort
    long pressed = TimeOf(run, "PROGRESS 3 ");
    long ended = TimeOf(run, "GetFiles ");
    ASSERT_GE(pressed, 0) << run.transcript;
    EXPECT_LT(ended - pressed, 2000) << "the step stopped " << ended - pressed << " ms after Esc";
    EXPECT_FALSE(LocalExists("out\\long.mp3"));
    // The next step is drawn again: the cancel did not outlive its step.
    EXPECT_NE(gets[1].find("-> 1"), std::string::npos) << gets[1];
    EXPECT_TRUE(run.InOrder({"SCRIPT 8", "PROGRESS 1 "})) << run.transcript;
    EXPECT_EQ(ReadLocal("out\\short.mp3"), Content(0, player.memories[0].files[1]));
}

TEST_F(Cancel, EscWhileThePlayerFinishesAnUploadKeepsItsSuccess) {
    // Every byte is stored at once; then the player takes a while to finish,
    // and Abort no longer stops it.
    player.speed = 0;
    player.closingMs = 1500;
    std::string content(16 * 1024, 'n');
    Write("in\\new.mp3", content);
    HostRun run = Play("open disks\notherdir in\nesc at progress 1\nput in new.mp3 move\n", true, NoInterruptQuestion);
    std::vector<std::string> puts = EventLines(run, "PutFiles ");
    ASSERT_EQ(puts.size(), 1u) << run.transcript;
    EXPECT_NE(puts[0].find("-> 1"), std::string::npos) << run.transcript;
    // Stored under its name, and the move took the local file away.
    Player after = Reload();
    int stored = 0;
    for (int memory = 0; memory < 2; ++memory)
        for (const PlayerFile& file : after.memories[memory].files)
            if (file.name == "new.mp3") {
                EXPECT_EQ(Content(memory, file), content);
                ++stored;
            }
    EXPECT_EQ(stored, 1) << run.transcript;
    EXPECT_FALSE(LocalExists("in\\new.mp3"));
}

TEST_F(Cancel, AKeyReleaseOrAnotherKeyDoesNotCancel) {
    player.speed = 256 * 1024;
    HostRun run = Play("open disks\ncursor long.mp3\nanswer dialog 4\nkeyup Esc at progress 2\npress A at progress 3\nget out\n");
    std::vector<std::string> gets = EventLines(run, "GetFiles ");
    ASSERT_EQ(gets.size(), 1u) << run.transcript;
    EXPECT_NE(gets[0].find("-> 1"), std::string::npos) << run.transcript;
    EXPECT_EQ(ReadLocal("out\\long.mp3"), Content(0, player.memories[0].files[0]));
}

}  // namespace
