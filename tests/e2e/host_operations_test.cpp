// The host's own operations fetch player files through GetFiles with its
// operation modes: F3 (silent view), Ctrl+Q (silent view quickview), Alt+F7
// (silent find) and the fetch for F4 (silent edit). They run under the
// host's own display: the plugin draws nothing, leaves the console title
// and the console input alone, asks nothing, and its result tells whether
// the file came.
#include <gtest/gtest.h>

#include <stdio.h>

#include "host/messages.h"
#include "player_fixture.h"
#include "transcript_text.h"

namespace {

struct ModeCase {
    const char* title;
    const char* modes;
    unsigned opMode;
};

const ModeCase HostModes[] = {
    {"View", "silent view", 0x5},
    {"QuickView", "silent view quickview", 0x45},
    {"Find", "silent find", 0x3},
    {"Silent", "silent", 0x1},
    {"EditFetch", "silent edit", 0x9},
};

class HostOperations : public OnBothBuilds<PlayerTest> {
protected:
    // A transfer slow enough for many progress messages.
    void SetUp() override {
        OnBothBuilds<PlayerTest>::SetUp();
        player.speed = 256 * 1024;
        player.chunk = 8 * 1024;
    }

    // What the run recorded from the host's operation on, the script line
    // that starts with command.
    static std::string From(const HostRun& run, const std::string& command) {
        size_t at = run.transcript.find(": " + command + " ");
        return at == std::string::npos ? std::string() : run.transcript.substr(at);
    }

    static void ExpectNothingShown(const HostRun& run, const std::string& command, const ModeCase& mode) {
        std::string operation = From(run, command);
        ASSERT_FALSE(operation.empty()) << run.transcript;
        for (const char* event : {"\nPROGRESS ", "\nMESSAGE ", "\nDIALOG ", "\nMENU ", "TITLE left", "UNANSWERED"})
            EXPECT_EQ(operation.find(event), std::string::npos) << mode.title << ": " << event << run.transcript;
    }
};

TEST_P(HostOperations, FetchTheFileWithoutDrawingAskingOrReadingKeys) {
    AddFile(0, "a.mp3", 96 * 1024);
    for (const ModeCase& mode : HostModes) {
        std::string temp = std::string("temp-") + mode.title;
        // A key the user typed meanwhile is the host's to read.
        HostRun run = Play("open disks\ncursor a.mp3\ntype F10\nget " + temp + " " + mode.modes + "\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        char opMode[32];
        snprintf(opMode, sizeof opMode, "opmode=0x%x ", mode.opMode);
        EXPECT_TRUE(run.Has(opMode)) << mode.title << run.transcript;
        EXPECT_EQ(CallResult(run, "GetFiles"), "-> 1") << mode.title << run.transcript;
        EXPECT_TRUE(run.Has("CONSOLE INPUT pending 2")) << mode.title << run.transcript;
        ExpectNothingShown(run, "get", mode);
        EXPECT_EQ(ReadLocal(temp + "\\a.mp3"), Content(0, player.memories[0].files[0])) << mode.title;
    }
}

// FAR fetches into a folder of its own; a file already there is replaced,
// since nobody may be asked.
TEST_P(HostOperations, AFileAlreadyInTheHostsFolderIsReplacedUnasked) {
    AddFile(0, "a.mp3", 2000);
    Write("temp\\a.mp3", "older");
    HostRun run = Play("open disks\ncursor a.mp3\nget temp silent view\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 1") << run.transcript;
    ExpectNothingShown(run, "get", HostModes[0]);
    EXPECT_EQ(ReadLocal("temp\\a.mp3"), Content(0, player.memories[0].files[0]));
}

// Names Windows cannot make a file of are left out without a warning; the
// result says that not everything came.
TEST_P(HostOperations, UnsafeNamesAreLeftOutWithoutABoxAndTheResultSaysSo) {
    AddFile(0, "a.mp3", 2000);
    AddFile(0, "bad?.mp3", 2000);
    AddFile(0, "trailing.", 2000);
    AddFile(0, "pipe|.mp3", 2000);
    for (const ModeCase& mode : HostModes) {
        std::string temp = std::string("temp-") + mode.title;
        HostRun run = Play("open disks\nselect a.mp3 bad?.mp3 trailing. pipe|.mp3\nget " + temp + " " + mode.modes +
                           "\nlist\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        ExpectNothingShown(run, "get", mode);
        EXPECT_EQ(CallResult(run, "GetFiles"), "-> 0") << mode.title << run.transcript;
        EXPECT_TRUE(LocalExists(temp + "\\a.mp3")) << mode.title;
    }
}

// A put or delete in which nobody may be asked replaces nothing on the
// player and shows nothing.
TEST_P(HostOperations, ASilentPutKeepsThePlayersCopyAndSaysSo) {
    AddFile(0, "a.mp3", 2000);
    std::string old = Content(0, player.memories[0].files[0]);
    Write("local\\a.mp3", std::string(3000, 'n'));
    HostRun run = Play("open disks\nput local a.mp3 silent\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    ExpectNothingShown(run, "put", HostModes[3]);
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
    Player after = Reload();
    ASSERT_EQ(after.memories[0].files.size(), 1u);
    EXPECT_EQ(Content(0, after.memories[0].files[0]), old);
}

INSTANTIATE_ON_BOTH_BUILDS(HostOperations);

}  // namespace
