#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>

#include "host/messages.h"
#include "player_fixture.h"

namespace {

const char FORMAT_INTERNAL[] = "answer menu 4\nanswer menu 0\nanswer button 1\nopen plugins\n";

class FormatMemory : public PlayerTest {
protected:
    // The format's progress boxes: their name line is "Formatting ...".
    std::vector<std::string> FormatBoxes(const HostRun& run) {
        std::vector<std::string> boxes;
        std::string name = "| \"" + Msg(MFormatting) + " ";
        for (const std::string& line : EventLines(run, "PROGRESS "))
            if (line.find(name) != std::string::npos) boxes.push_back(line);
        return boxes;
    }

    static int DoneCells(const std::string& box) { return static_cast<int>(std::count(box.begin(), box.end(), '\xDB')); }

    // The speed figure of the box's time line.
    static int KbPerSecond(const std::string& box) {
        size_t unit = box.rfind(" KB/s\"");
        if (unit == std::string::npos) return -1;
        return atoi(box.c_str() + box.rfind(' ', unit - 1) + 1);
    }
};

TEST_F(FormatMemory, FormattingTheInternalMemoryKeepsTheCardsFiles) {
    AddFile(0, "one.mp3", 5000);
    AddFile(0, "two.mp3", 7000);
    PlayerFile card = AddFile(1, "card.mp3", 3000);
    std::string cardContent = Content(1, card);
    HostRun run = Play(std::string("open disks\n") + FORMAT_INTERNAL + "list\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    Player after = Reload();
    EXPECT_TRUE(after.memories[0].files.empty());
    ASSERT_EQ(Names(after, 1), std::vector<std::string>{"card.mp3"});
    EXPECT_EQ(Content(1, after.memories[1].files[0]), cardContent);

    size_t listed = run.transcript.find("SCRIPT 6: list");
    ASSERT_NE(listed, std::string::npos) << run.transcript;
    HostRun list;
    list.transcript = run.transcript.substr(listed);
    std::vector<std::string> items = EventLines(list, "PITEM ");
    ASSERT_EQ(items.size(), 2u) << list.transcript;
    EXPECT_NE(items[1].find("name=\"card.mp3\""), std::string::npos) << items[1];
    std::vector<std::string> info = EventLines(list, "INFOLINE ");
    ASSERT_EQ(info.size(), 8u);
    std::string freeKb = Msg(MInfoSizeKb);
    freeKb.replace(freeKb.find("%d"), 2, std::to_string(8192));
    EXPECT_NE(info[4].find("data=\"" + AsRecorded(freeKb) + "\""), std::string::npos) << "all free: " << info[4];
}

// The library sends one message per 16 KB block of the capacity, the last
// one shorter; each counts 16384 bytes, and the bar stops when full.
TEST_F(FormatMemory, ProgressAdvancesSixteenKilobytesPerMessage) {
    player.memories[0].capacity = 40000;
    player.memories[1].absent = true;
    // Slow enough that every message is drawn before the format ends.
    player.speed = 64 * 1024;
    AddFile(0, "one.mp3", 5000);
    HostRun run = Play("answer menu 4\nanswer button 1\nopen plugins\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::vector<std::string> boxes = FormatBoxes(run);
    ASSERT_EQ(boxes.size(), 3u) << run.transcript;
    int cells[] = {16, 32, 40};  // 16384, 32768 and 49152 bytes of 40000 on a bar of 40
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE("message " + std::to_string(i + 1));
        EXPECT_NE(boxes[i].find("| \"" + Msg(MWaitTitle) + "\" | \"" + Msg(MFormatting) + " " +
                                Msg(MInternalMemory) + "\" |"),
                  std::string::npos)
            << boxes[i];
        EXPECT_EQ(DoneCells(boxes[i]), cells[i]) << boxes[i];
        // One bar: the format's total is its file size.
        size_t separator = boxes[i].find("| --- |");
        EXPECT_EQ(boxes[i].find("| --- |", separator + 1), std::string::npos) << boxes[i];
    }
    EXPECT_TRUE(Reload().memories[0].files.empty());
}

// Esc during a format, as during a copy: the host's interrupt question
// where its Confirmations ask for it, the format going on meanwhile.
struct EscCase {
    const char* what;
    const char* answers;  // after the format question's and the Esc
    const char* confirmations;
    bool asked;
    bool formatted;
};

const EscCase EscCases[] = {
    {"no lets it end", "answer button 1\n", "", true, true},
    {"esc in the question lets it end", "answer esc\n", "", true, true},
    {"yes stops it", "answer button 0\nanswer button 0\n", "", true, false},
    {"stops at once without the confirmation", "answer button 0\n", "--confirmations copy,move,delete", false, false},
};

class FormatEsc : public OnBothBuilds<FormatMemory> {};

TEST_P(FormatEsc, AsksAndStopsTheFormatOnlyWhenConfirmed) {
    for (const EscCase& c : EscCases) {
        SCOPED_TRACE(c.what);
        player.memories[0].capacity = 64 * 1024;
        player.memories[1].absent = true;
        player.speed = 32 * 1024;
        player.memories[0].files.clear();
        AddFile(0, "one.mp3", 5000);
        // Box 1 is the connect's wait box; box 3 the format's second.
        HostRun run = Play(std::string("answer menu 4\nanswer button 1\nesc at progress 3\n") + c.answers +
                               "open plugins\n",
                           true, c.confirmations);
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_TRUE(run.Has("CONSOLE INPUT Esc down+up at progress 3")) << run.transcript;
        EXPECT_EQ(run.Has(AsRecorded(Msg(MInterruptQuestion))), c.asked) << run.transcript;
        EXPECT_EQ(Reload().memories[0].files.empty(), c.formatted) << run.transcript;
        // A stopped format says so; one that ran to its end shows a full bar.
        EXPECT_EQ(run.Has("help=\"FormatStopped\""), !c.formatted) << run.transcript;
        if (c.formatted) {
            EXPECT_EQ(DoneCells(FormatBoxes(run).back()), 40) << run.transcript;
        }
        EXPECT_FALSE(run.Has("help=\"Failure\"")) << run.transcript;
        EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
    }
}

INSTANTIATE_ON_BOTH_BUILDS(FormatEsc);

// A format counts its own bytes for the speed, not those of the step before.
TEST_F(FormatMemory, ASecondFormatShowsItsOwnSpeed) {
    player.memories[0].capacity = 64 * 1024;
    player.memories[1].absent = true;
    player.speed = 32 * 1024;
    const char format[] = "answer menu 4\nanswer button 1\nopen plugins\n";
    HostRun run = Play(std::string("open disks\n") + format + format);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::vector<std::string> boxes = FormatBoxes(run);
    ASSERT_EQ(boxes.size(), 8u) << run.transcript;
    // The last box of each comes after 1.5 s at 64 KB: about 43 KB/s, or
    // twice that when the first format's bytes were counted again.
    EXPECT_LE(KbPerSecond(boxes[3]), 50) << boxes[3];
    EXPECT_GT(KbPerSecond(boxes[7]), 0) << boxes[7];
    EXPECT_LE(KbPerSecond(boxes[7]), 50) << boxes[7];
}

}  // namespace
