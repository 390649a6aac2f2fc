/*
 * Checks the byte counts that the library posts while it works. Each test stores a player, runs
 * one operation and takes the messages that ProgressWindow collected, so both the number of
 * messages and their sizes are compared.
 */
#include "progress_window.h"
#include "sim/player_folder.h"
#include "sim_fixture.h"

class Progress : public SimTest {
protected:
    void StoreWithChunk(Player player, uint32_t chunk) {
        player.chunk = chunk;
        Store(player);
    }
};

struct ChunkCase {
    uint32_t size;
    std::vector<uint32_t> messages;  // with chunk 1000
};

class DownloadProgress : public Progress, public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(DownloadProgress, ChunksAddUpToTheFileSize) {
    StoreWithChunk(MakePlayer(1 << 20, {MakeFile(1, "a.mp3", GetParam().size)}), 1000);
    // Without a window no message would arrive, and the case of the empty file would pass without
    // showing anything.
    ASSERT_NE(ProgressWindow::Handle(), nullptr);
    ASSERT_EQ(device->DownloadFile(0, 1, localFolder.c_str()), 0);
    EXPECT_EQ(ProgressWindow::Take(), GetParam().messages);
}

// Full chunks come first and then the rest: 2999 bytes give 1000, 1000 and 999. An exact multiple
// has no closing message of 0, and an empty file sends none at all.
INSTANTIATE_TEST_SUITE_P(Table, DownloadProgress,
                         ::testing::Values(ChunkCase{0, {}}, ChunkCase{1, {1}}, ChunkCase{1000, {1000}},
                                           ChunkCase{1001, {1000, 1}}, ChunkCase{2999, {1000, 1000, 999}}));

TEST_F(Progress, UploadCountsTheLocalFile) {
    StoreWithChunk(MakePlayer(1 << 20, {}), 4096);
    WriteLocal("up.mp3", std::string(10000, 'u'));
    ASSERT_EQ(device->UploadFile(0, LocalPath("up.mp3").c_str()), 0);
    // Two chunks of 4096 make 8192, which leaves 1808 of the 10000 bytes.
    EXPECT_EQ(ProgressWindow::Take(), (std::vector<uint32_t>{4096, 4096, 1808}));
}

TEST_F(Progress, EraseSendsOneMessageWithTheFileSize) {
    StoreWithChunk(MakePlayer(1 << 20, {MakeFile(1, "a.mp3", 123456)}), 1000);
    ASSERT_EQ(device->EraseFile(0, 1), 0);
    // The chunk of 1000 does not divide this message.
    EXPECT_EQ(ProgressWindow::Take(), (std::vector<uint32_t>{123456}));
}

TEST_F(Progress, FormatRunsOverTheCapacity) {
    StoreWithChunk(MakePlayer(40000, {MakeFile(1, "a.mp3", 5)}), 3000);
    ASSERT_EQ(device->FormatInternal(), 0);
    // Format goes in steps of 16384 whatever the chunk is: 40000 less twice 16384 leaves 7232.
    EXPECT_EQ(ProgressWindow::Take(), (std::vector<uint32_t>{16384, 16384, 7232}));
}

TEST_F(Progress, DefaultChunkIs32768) {
    Store(MakePlayer(1 << 20, {MakeFile(1, "a.mp3", 70000)}));
    ASSERT_EQ(device->DownloadFile(0, 1, localFolder.c_str()), 0);
    EXPECT_EQ(ProgressWindow::Take(), (std::vector<uint32_t>{32768, 32768, 4464}));
}

TEST_F(Progress, ObjectsMadeLaterReportToTheSameWindow) {
    StoreWithChunk(MakePlayer(1 << 20, {MakeFile(1, "a.mp3", 2500)}), 1000);
    UsbCtrl::Destroy(device);
    // This object is never told of the window. SimTest::SetUp told an earlier one, and that has to
    // hold for the whole process.
    device = UsbCtrl::Create();
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->DownloadFile(0, 1, localFolder.c_str()), 0);
    EXPECT_EQ(ProgressWindow::Sum(ProgressWindow::Take()), 2500u);
}
