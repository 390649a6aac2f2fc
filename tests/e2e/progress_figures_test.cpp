#include <gtest/gtest.h>

#include <stdlib.h>

#include "held_scenario.h"
#include "host/messages.h"
#include "transcript_text.h"

namespace {

const uint32_t KB = 1024;

// A copy each way at an even speed, three files of differing sizes.
struct CopyWay {
    const char* name;
    const char* call;  // the export the host records
    bool put;
};

class ProgressFigures : public HeldScenarioTest, public ::testing::WithParamInterface<CopyWay> {
protected:
    // The number in front of " KB/s" on a box's time line; -1 where the box
    // shows none (not known yet).
    static long KbPerSecond(const std::string& box) {
        size_t unit = box.rfind(" KB/s\"");
        if (unit == std::string::npos) return -1;
        const char* figure = box.c_str() + box.rfind(' ', unit - 1) + 1;
        return *figure >= '0' && *figure <= '9' ? atol(figure) : -1;
    }

    // Milliseconds the host recorded for the call.
    static long CallMs(const HostRun& run, const std::string& call) {
        size_t line = run.transcript.find("\n" + call + " panel=");
        if (line == std::string::npos) return -1;
        size_t t = run.transcript.find(" t=", line);
        return t == std::string::npos ? -1 : atol(run.transcript.c_str() + t + 3);
    }
};

// The player's buffer hands the first chunks over at once: a speed drawn
// from the first milliseconds would be many times the copy's own.
TEST_P(ProgressFigures, NoBoxShowsASpeedFarAboveTheCopysAverage) {
    const CopyWay& c = GetParam();
    player.speed = 1024 * KB;
    player.chunk = 32 * KB;
    const uint32_t sizes[] = {200 * KB, 900 * KB, 400 * KB};
    const char* names[] = {"a.mp3", "b.mp3", "c.mp3"};
    std::string scenario = "open disks\n";
    for (int i = 0; i < 3; ++i) {
        if (c.put)
            Write(std::string("in\\") + names[i], std::string(sizes[i], 'x'));
        else
            AddFile(0, names[i], sizes[i]);
    }
    scenario += c.put ? "otherdir in\nput in a.mp3 b.mp3 c.mp3\n" : "select a.mp3 b.mp3 c.mp3\nanswer dialog 4\nget out\n";
    if (!c.put) CreateDirectoryA((folder + "out").c_str(), nullptr);
    HostRun run = Play(scenario);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    ASSERT_EQ(CallResult(run, c.call), "-> 1") << run.transcript;
    long ms = CallMs(run, c.call);
    ASSERT_GT(ms, 0) << run.transcript;
    double averageKbps = (sizes[0] + sizes[1] + sizes[2]) / 1024.0 * 1000 / ms;

    std::vector<std::string> boxes;
    for (const std::string& line : EventLines(run, "PROGRESS "))
        if (line.find(" KB/s\"") != std::string::npos) boxes.push_back(line);
    ASSERT_GT(boxes.size(), 10u) << run.transcript;
    EXPECT_EQ(KbPerSecond(boxes.front()), -1) << "not known in the first box: " << boxes.front();
    std::string early = Msg(MProgressTimesEarly);
    for (size_t at; (at = early.find("%02d")) != std::string::npos;) early.replace(at, 4, "00");
    EXPECT_NE(boxes.front().find(Quoted(early)), std::string::npos) << boxes.front();
    int shown = 0;
    for (const std::string& box : boxes) {
        long kbps = KbPerSecond(box);
        if (kbps < 0) continue;
        ++shown;
        EXPECT_LE(kbps, 3 * averageKbps) << c.name << ", the copy's average " << averageKbps << " KB/s: " << box;
    }
    EXPECT_GT(shown, 0) << "a speed once a second has passed: " << run.transcript;
}

INSTANTIATE_TEST_SUITE_P(Table, ProgressFigures,
                         ::testing::Values(CopyWay{"from the player", "GetFiles", false},
                                           CopyWay{"to the player", "PutFiles", true}));

// A copy from the player changes nothing there and reads nothing back; a
// move does. A file put on the player behind the plugin's back during the
// copy shows it.
struct ReReadCase {
    const char* name;
    const char* options;
    bool listed;
};

class ReReadAfterGet : public HeldScenarioTest, public ::testing::WithParamInterface<ReReadCase> {};

TEST_P(ReReadAfterGet, OnlyAMoveReadsThePlayerAgain) {
    const ReReadCase& c = GetParam();
    AddFile(0, "a.mp3", 70000);
    CreateDirectoryA((folder + "out").c_str(), nullptr);
    HostRun run = PlayHeld("open disks\ncursor a.mp3\nanswer dialog 4\n" + Hold(1) + "get out" + c.options + "\nlist\n",
                           [&] { AppendToPlayer("file 0 9 \"added.mp3\" size 100"); });
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 1") << run.transcript;
    size_t listed = run.transcript.find("SCRIPT 7: list");
    ASSERT_NE(listed, std::string::npos) << run.transcript;
    EXPECT_EQ(run.transcript.find("name=\"added.mp3\"", listed) != std::string::npos, c.listed)
        << c.name << "\n" << run.transcript;
}

INSTANTIATE_TEST_SUITE_P(Table, ReReadAfterGet,
                         ::testing::Values(ReReadCase{"a copy", "", false}, ReReadCase{"a move", " move", true}));

}  // namespace
