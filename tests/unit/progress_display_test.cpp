#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/transfer_progress.h"
#include "fake_host.h"
#include "host/messages.h"
#include "ops/progress_display.h"

namespace {

using Lines = std::vector<std::string>;

const std::string Done40(int done) { return std::string(done, '#') + std::string(40 - done, '.'); }

class ProgressDisplayTest : public ::testing::Test {
protected:
    FakeHost host;
    TransferProgress progress = {};

    void SetUp() override {
        host.texts[MCopyTitle] = "Copy";
        host.texts[MMoveTitle] = "Move";
        host.texts[MVerbCopy] = "Copying";
        host.texts[MVerbMove] = "Moving";
        host.texts[MVerbErase] = "Deleting";
        host.texts[MProgressObject] = "the file";
        host.texts[MProgressTo] = "to";
        host.texts[MDeleteTitle] = "Delete";
        host.texts[MWaitTitle] = "Wait";
        host.texts[MProgressTimes] = "%d:%d:%d %d:%d:%d %d";
        host.texts[MBarGlyphs] = "#.";
        progress.Kind = ProgressDownload;
        progress.Name = "MPIO:\\a.mp3";
        progress.ToName = "C:\\music\\a.mp3";
        GetLocalTime(&progress.StartTime);
    }

    const Lines& Box() { return host.messages.back().items; }

    std::string ConsoleTitle() {
        char title[256] = {};
        GetConsoleTitleA(title, sizeof title);
        return title;
    }
};

TEST_F(ProgressDisplayTest, OneFileDrawsOneBarAndTheTitleFollowsTheFile) {
    progress.FileSize = progress.TotalSize = 1000;
    DrawProgress(progress, 250);
    EXPECT_EQ(progress.FileDone, 250u);
    EXPECT_EQ(progress.TotalDone, 250u);
    const Lines& box = Box();
    ASSERT_EQ(box.size(), 8u);
    EXPECT_EQ(box[0], "Copy");
    EXPECT_EQ(box[1], "Copying the file");
    EXPECT_EQ(box[2], "MPIO:\\a.mp3");
    EXPECT_EQ(box[3], "to");
    EXPECT_EQ(box[4], "C:\\music\\a.mp3");
    EXPECT_EQ(box[5], Done40(10));
    EXPECT_EQ(box[6], "\x01");
    EXPECT_EQ(host.messages.back().buttonsNumber, 0);
    EXPECT_EQ(host.messages.back().flags, BOX_LEFTALIGN);
    EXPECT_EQ(ConsoleTitle(), "{25%} Copying - Far");
}

TEST_F(ProgressDisplayTest, SeveralFilesDrawATotalBarAndTheTitleFollowsTheTotal) {
    progress.Move = 1;
    progress.Kind = ProgressUpload;
    progress.FileSize = 100;
    progress.TotalSize = 400;
    DrawProgress(progress, 100);
    const Lines& box = Box();
    ASSERT_EQ(box.size(), 10u);
    EXPECT_EQ(box[0], "Move");
    EXPECT_EQ(box[1], "Moving the file");
    EXPECT_EQ(box[5], Done40(40));
    EXPECT_EQ(box[6], "\x01");
    EXPECT_EQ(box[7], Done40(10));
    EXPECT_EQ(ConsoleTitle(), "{25%} Copying - Far");
}

TEST_F(ProgressDisplayTest, EraseAndFormatBoxes) {
    progress.Kind = ProgressErase;
    progress.FileSize = progress.TotalSize = 10;
    progress.ToName = nullptr;
    DrawProgress(progress, 10);
    EXPECT_EQ(Box()[0], "Delete");
    EXPECT_EQ(Box()[1], "Deleting the file");
    EXPECT_EQ(Box()[3], Done40(40));
    EXPECT_EQ(ConsoleTitle(), "{100%} Deleting - Far");

    // A format counts 16384 bytes a message, whatever the message carries.
    progress = {};
    progress.Kind = ProgressFormat;
    progress.Name = "Formatting internal";
    progress.FileSize = progress.TotalSize = 16384 * 4;
    GetLocalTime(&progress.StartTime);
    DrawProgress(progress, 7);
    EXPECT_EQ(progress.FileDone, 16384u);
    EXPECT_EQ(Box()[0], "Wait");
    EXPECT_EQ(Box()[1], "Formatting internal");
    EXPECT_EQ(Box()[2], Done40(10));
    EXPECT_EQ(ConsoleTitle(), "{25%} Formatting internal - Far");
}

TEST_F(ProgressDisplayTest, CountsBeyondTheSizeKeepTheBarFullAndZeroSizesGiveEmptyBars) {
    progress.FileSize = progress.TotalSize = 10;
    DrawProgress(progress, 30);
    EXPECT_EQ(Box()[5], Done40(40));
    EXPECT_EQ(ConsoleTitle(), "{100%} Copying - Far");
    progress.FileSize = progress.TotalSize = 0;
    progress.FileDone = progress.TotalDone = 0;
    DrawProgress(progress, 30);
    EXPECT_EQ(Box()[5], Done40(0));
    EXPECT_EQ(ConsoleTitle(), "{0%} Copying - Far");
}

TEST_F(ProgressDisplayTest, NothingDoneYetOrAClockSetBackGiveZeroTimesAndSpeed) {
    progress.FileSize = progress.TotalSize = 1000;
    DrawProgress(progress, 0);
    EXPECT_EQ(Box().back(), "0:0:0 0:0:0 0");

    // A start in the future: the clock was set back.
    FILETIME start;
    SystemTimeToFileTime(&progress.StartTime, &start);
    ULARGE_INTEGER later = {{start.dwLowDateTime, start.dwHighDateTime}};
    later.QuadPart += 3600ULL * 10000000ULL;
    FILETIME future = {later.LowPart, later.HighPart};
    FileTimeToSystemTime(&future, &progress.StartTime);
    DrawProgress(progress, 500);
    EXPECT_EQ(Box().back(), "0:0:0 0:0:0 0");
}

TEST_F(ProgressDisplayTest, ElapsedTimeRemainingTimeAndSpeed) {
    // Started 1 h 2 min 3 s ago, two thirds done: 31 min 1.5 s left, 3050
    // bytes a second, which is 2 KB cut toward zero (3 by thousands or when
    // rounded). The drawing reads the clock a little later than this test:
    // every figure stays the same for a second.
    SYSTEMTIME local;
    GetLocalTime(&local);
    FILETIME localNow;
    SystemTimeToFileTime(&local, &localNow);
    ULARGE_INTEGER start = {{localNow.dwLowDateTime, localNow.dwHighDateTime}};
    const unsigned elapsedSeconds = 3723;
    start.QuadPart -= elapsedSeconds * 10000000ULL;
    FILETIME startTime = {start.LowPart, start.HighPart};
    FileTimeToSystemTime(&startTime, &progress.StartTime);
    const unsigned done = 3050 * elapsedSeconds;
    progress.FileSize = progress.TotalSize = done / 2 * 3;
    DrawProgress(progress, done);
    EXPECT_EQ(Box().back(), "1:2:3 0:31:1 2");
}

TEST_F(ProgressDisplayTest, CancellingChangesNeitherCountersNorScreen) {
    progress.FileSize = progress.TotalSize = 1000;
    progress.Cancelling = true;
    DrawProgress(progress, 500);
    EXPECT_EQ(progress.FileDone, 0u);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ProgressDisplayTest, BarGlyphsComeFromMessage36WithVisibleDefaults) {
    struct Case {
        const char* glyphs;
        std::string bar;
    } cases[] = {
        {"#.", Done40(20)},
        {"=", std::string(20, '=') + std::string(20, '\xB0')},
        {"", std::string(20, '\xDB') + std::string(20, '\xB0')},
    };
    for (const Case& c : cases) {
        host.texts[MBarGlyphs] = c.glyphs;
        progress.FileDone = progress.TotalDone = 0;
        progress.FileSize = progress.TotalSize = 100;
        DrawProgress(progress, 50);
        EXPECT_EQ(Box()[5], c.bar) << "message 36: \"" << c.glyphs << "\"";
    }
}

TEST_F(ProgressDisplayTest, ATimeMessageWithFewerPlaceholdersShowsTheFirstValues) {
    host.texts[MProgressTimes] = "elapsed %d";
    progress.FileSize = progress.TotalSize = 100;
    DrawProgress(progress, 1);
    EXPECT_EQ(Box().back(), "elapsed 0");
}

}  // namespace
