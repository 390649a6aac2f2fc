#include <gtest/gtest.h>

#include "player_fixture.h"

namespace {

// Two panels share the one connection. A copy shows the progress of its own
// panel, whichever of them was made last.
class TwoPanels : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        player.chunk = 8 * 1024;
        AddFile(0, "a.mp3", 32 * 1024);
        AddFile(0, "b.mp3", 32 * 1024);
        CreateDirectoryA((folder + "out").c_str(), nullptr);
    }

    // The copy's progress boxes: those that name a file of the copy.
    static std::vector<std::string> CopyBoxes(const HostRun& run) {
        std::vector<std::string> boxes;
        for (const std::string& line : EventLines(run, "PROGRESS "))
            if (line.find("MPIO:\\\\") != std::string::npos) boxes.push_back(line);
        return boxes;
    }

    void ExpectOwnTotals(const HostRun& run) {
        std::vector<std::string> gets = EventLines(run, "GetFiles ");
        ASSERT_EQ(gets.size(), 1u) << run.transcript;
        EXPECT_NE(gets[0].find("-> 1"), std::string::npos) << gets[0];
        std::vector<std::string> boxes = CopyBoxes(run);
        // Four messages a file; those queued together are drawn once, and
        // each file's end at least once.
        ASSERT_GE(boxes.size(), 2u) << run.transcript;
        ASSERT_LE(boxes.size(), 8u) << run.transcript;
        // Two files: every box has the total bar between the file bar and the
        // time line, each after a separator, and the last box shows the whole
        // copy done.
        for (const std::string& box : boxes) {
            size_t first = box.find(" | --- | ");
            EXPECT_NE(first, std::string::npos) << box;
            EXPECT_NE(box.find(" | --- | ", first + 1), std::string::npos) << box;
        }
        std::string full(40, '\xDB');
        EXPECT_NE(boxes.back().find("\"" + full + "\" | --- | \"" + full + "\""), std::string::npos) << boxes.back();
        for (const char* name : {"a.mp3", "b.mp3"})
            EXPECT_EQ(ReadLocal(std::string("out\\") + name).size(), 32u * 1024) << name;
    }
};

TEST_F(TwoPanels, ACopyOnTheOlderPanelShowsItsOwnTotals) {
    HostRun run = Play("open disks\nopen disks\npanel 1\nselect a.mp3 b.mp3\nanswer dialog 4\nget out\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    ExpectOwnTotals(run);
}

// Closing the panel made last leaves the player disconnected: the other
// panel connects again and still shows its progress.
TEST_F(TwoPanels, ACopyWithNoCurrentPanelConnectsAgainAndShowsItsProgress) {
    HostRun run = Play("open disks\nopen disks\nclose\nselect a.mp3 b.mp3\nanswer dialog 4\nget out\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.InOrder({"ClosePlugin panel=2", "SCRIPT 6", Msg(37)})) << "the copy connects again";
    ExpectOwnTotals(run);
}

}  // namespace
