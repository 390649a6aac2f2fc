// The DLLs as shipped export the host's functions only: the scripted host
// plays them as it plays the test builds, without their count of the heap
// blocks left at exit.
#include <gtest/gtest.h>

#include "player_fixture.h"

namespace {

class ShippedBuild : public PlayerTest, public ::testing::WithParamInterface<Build> {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        build = GetParam();
        shipped = true;
    }
};

TEST_P(ShippedBuild, PlaysWithoutTheTestExport) {
    AddFile(0, "song.mp3", 3000);
    HostRun run = Play("open disks\nlist\ncursor song.mp3\nanswer dialog 4\nget out\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has("name=\"song.mp3\"")) << run.transcript;
    EXPECT_EQ(ReadLocal("out\\song.mp3"), Content(0, player.memories[0].files[0]));
    EXPECT_TRUE(run.Has(build == Build::Far1 ? "\nExitFAR" : "\nExitFARW")) << run.transcript;
    EXPECT_FALSE(run.Has("MpioLiveBlocks")) << run.transcript;
    EXPECT_FALSE(run.Has("live blocks")) << run.transcript;
}

INSTANTIATE_TEST_SUITE_P(Builds, ShippedBuild, ::testing::Values(Build::Far1, Build::Far3), BuildName);

}  // namespace
