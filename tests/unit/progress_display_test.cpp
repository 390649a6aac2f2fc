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
        host.texts[MProgressTimesEarly] = "%d:%d:%d --";
        host.texts[MBarGlyphs] = "#.";
        progress.Kind = ProgressDownload;
        progress.Name = "MPIO:\\a.mp3";
        progress.ToName = "C:\\music\\a.mp3";
        progress.Begin();
    }

    // An operation begun at tick start, its time line drawn from there on.
    void BeginAt(DWORD start) {
        progress.Begin();
        progress.Rate.Begin(start);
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

// Files under 4 GB each can add up to more: the total is counted in full.
TEST_F(ProgressDisplayTest, ATotalOfMoreThanFourGigabytesIsDrawnByItsWholeSize) {
    progress.Kind = ProgressUpload;
    progress.FileSize = 1u << 30;
    progress.TotalSize = 6ULL << 30;
    progress.TotalDone = 2ULL << 30;
    DrawProgress(progress, 1u << 30);
    EXPECT_EQ(progress.TotalDone, 3ULL << 30);
    EXPECT_EQ(Box()[7], Done40(20));
    EXPECT_EQ(ConsoleTitle(), "{50%} Copying - Far");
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
    progress.Begin();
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
    // The next operation's first drawing sets its title at once.
    progress.FileSize = progress.TotalSize = 0;
    progress.FileDone = 0;
    progress.Begin();
    DrawProgress(progress, 30);
    EXPECT_EQ(Box()[5], Done40(0));
    EXPECT_EQ(ConsoleTitle(), "{0%} Copying - Far");
}

// The first frame already has its time line; the time left and the speed
// are not known until a second has passed and a few chunks have come, so
// the first messages after a few milliseconds show no figure at all.
TEST_F(ProgressDisplayTest, TheTimeLeftAndTheSpeedAreNotKnownInTheFirstSecond) {
    const DWORD start = 50000;
    BeginAt(start);
    progress.FileSize = progress.TotalSize = 1000000;
    struct Case {
        unsigned ms, bytes;
        const char* line;
    } cases[] = {
        {0, 0, "0:0:0 --"},
        {5, 32768, "0:0:0 --"},
        {10, 32768, "0:0:0 --"},
        {999, 32768, "0:0:0 --"},
        // 100 KB a second since the start: 900 KB left, 9 s.
        {1000, 4 * 25600 - 3 * 32768, "0:0:1 0:0:9 100"},
    };
    for (const Case& c : cases) {
        DrawProgressAt(progress, c.bytes, 1, start + c.ms);
        EXPECT_EQ(Box().back(), c.line) << "at " << c.ms << " ms";
    }
}

// The time left counts the bytes of every file still to go, at the speed of
// the last seconds; the elapsed hours run on past a day.
TEST_F(ProgressDisplayTest, TheTimeLeftIsThatOfTheWholeOperation) {
    const DWORD start = 70000;
    BeginAt(start);
    const unsigned sizes[] = {100 * 1024, 800 * 1024, 300 * 1024};
    progress.TotalSize = sizes[0] + sizes[1] + sizes[2];
    unsigned ms = 0;
    // 100 KB a second in chunks of 10 KB, through the first two files.
    for (int file = 0; file < 2; ++file) {
        progress.FileSize = sizes[file];
        progress.FileDone = 0;
        for (unsigned done = 0; done < sizes[file]; done += 10240) DrawProgressAt(progress, 10240, 1, start + (ms += 100));
    }
    // 900 KB done in 9 s, 300 KB of the third file to go: 3 s.
    EXPECT_EQ(Box().back(), "0:0:9 0:0:3 100");

    BeginAt(start);
    DrawProgressAt(progress, 1, 1, start + 25 * 3600 * 1000u + 62000);
    EXPECT_EQ(Box().back(), "25:1:2 --");
}

// Slow for an hour, two thirds done: half the time again is left.
TEST_F(ProgressDisplayTest, ElapsedTimeRemainingTimeAndSpeed) {
    const DWORD start = 0xFFFF0000u;
    BeginAt(start);
    const unsigned elapsedSeconds = 3723, perSecond = 3050;
    progress.FileSize = progress.TotalSize = perSecond * elapsedSeconds / 2 * 3;
    for (unsigned s = 1; s <= elapsedSeconds; ++s) DrawProgressAt(progress, perSecond, 1, start + s * 1000);
    // 1861.5 s left, shown as 1862; 3050 bytes a second is 2 KB cut toward zero.
    EXPECT_EQ(Box().back(), "1:2:3 0:31:2 2");
}

// Under wine a title change costs more than the box: a copy of a hundred
// percent steps within a second changes the title about four times a
// second, and always shows its end.
TEST_F(ProgressDisplayTest, TheTitleChangesAtMostFourTimesASecondAndAlwaysAtTheEnd) {
    const DWORD start = 90000;
    BeginAt(start);
    progress.FileSize = progress.TotalSize = 100000;
    std::vector<std::string> titles;
    for (unsigned step = 1; step <= 100; ++step) {
        DrawProgressAt(progress, 1000, 1, start + step * 10);
        if (titles.empty() || titles.back() != ConsoleTitle()) titles.push_back(ConsoleTitle());
    }
    EXPECT_LE(titles.size(), 6u) << "one at the first drawing, four a second, one at the end";
    EXPECT_GE(titles.size(), 4u);
    EXPECT_EQ(titles.front(), "{1%} Copying - Far");
    EXPECT_EQ(titles.back(), "{100%} Copying - Far");
}

// A step that fails or is stopped may end the operation or lead to a
// question: the title then shows what the box shows.
TEST_F(ProgressDisplayTest, AFailedStepBringsTheTitleUpToDate) {
    const DWORD start = 91000;
    BeginAt(start);
    progress.FileSize = progress.TotalSize = 1000;
    DrawProgressAt(progress, 100, 1, start + 10);
    DrawProgressAt(progress, 270, 1, start + 20);
    EXPECT_EQ(ConsoleTitle(), "{10%} Copying - Far") << "held back";
    BringTitleUpToDate(progress);
    EXPECT_EQ(ConsoleTitle(), "{37%} Copying - Far");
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
    host.texts[MProgressTimesEarly] = "so far %d";
    progress.FileSize = progress.TotalSize = 100;
    DrawProgress(progress, 1);
    EXPECT_EQ(Box().back(), "so far 0");
    BeginAt(0);
    for (unsigned ms = 500; ms <= 1500; ms += 500) DrawProgressAt(progress, 1, 1, ms);
    EXPECT_EQ(Box().back(), "elapsed 0");
}

}  // namespace
