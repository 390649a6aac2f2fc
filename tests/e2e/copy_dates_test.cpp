// A file copied from the player keeps the player's date and time, as a copy
// in FAR keeps a file's time, whichever way it reaches its name.
#include <gtest/gtest.h>

#include "player_fixture.h"

namespace {

class CopyDates : public PlayerTest {
protected:
    // The local file's last write time as local calendar time.
    SYSTEMTIME WriteTime(const std::string& name) {
        SYSTEMTIME shown = {};
        HANDLE file = CreateFileA((folder + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
        FILETIME written, local;
        if (file != INVALID_HANDLE_VALUE && GetFileTime(file, nullptr, nullptr, &written) &&
            FileTimeToLocalFileTime(&written, &local))
            FileTimeToSystemTime(&local, &shown);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        return shown;
    }
};

struct DateCase {
    const char* title;
    const char* name;  // ANSI, as the player keeps it
    unsigned date, time;
    bool localFileThere;  // replaced: the copy is fetched aside
    int year, month, day, hour, minute, second;
};

class CopyDatesOf : public CopyDates, public ::testing::WithParamInterface<DateCase> {};

TEST_P(CopyDatesOf, AreThePlayersDateAndTime) {
    const DateCase& c = GetParam();
    AddFile(0, c.name, 2000, c.date, c.time);
    if (c.localFileThere) Write(std::string("out\\") + c.name, "older");
    CreateDirectoryA((folder + "out").c_str(), nullptr);
    HostRun run = Play(std::string("open disks\ncursor 1\nanswer dialog 4\n") + (c.localFileThere ? "answer dialog button 0\n" : "") +
                       "get out\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    ASSERT_EQ(ReadLocal(std::string("out\\") + c.name).size(), 2000u) << run.transcript;
    SYSTEMTIME shown = WriteTime(std::string("out\\") + c.name);
    EXPECT_EQ(shown.wYear, c.year);
    EXPECT_EQ(shown.wMonth, c.month);
    EXPECT_EQ(shown.wDay, c.day);
    EXPECT_EQ(shown.wHour, c.hour);
    EXPECT_EQ(shown.wMinute, c.minute);
    EXPECT_EQ(shown.wSecond, c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CopyDatesOf,
    ::testing::Values(DateCase{"Straight", "song.mp3", 0x3021, 0x6000, false, 2004, 1, 1, 12, 0, 0},
                      DateCase{"Replacing", "song.mp3", 0x3A8F, 0x8A5D, true, 2009, 4, 15, 17, 18, 58},
                      // The library writes the ANSI name; the plugin moves it to the OEM one.
                      DateCase{"NonAsciiName", "caf\xe9.mp3", 0x3C21, 0x0001, false, 2010, 1, 1, 0, 0, 2}),
    [](const ::testing::TestParamInfo<DateCase>& info) { return std::string(info.param.title); });

// A player time that is no calendar time gives the panel no time; the copy
// then keeps the time it was written at.
TEST_F(CopyDates, APlayerTimeThatIsNoCalendarTimeLeavesTheCopysOwnTime) {
    AddFile(0, "song.mp3", 2000, 0x31A1, 0x6000);  // month 13
    CreateDirectoryA((folder + "out").c_str(), nullptr);
    SYSTEMTIME before;
    GetLocalTime(&before);
    HostRun run = Play("open disks\ncursor 1\nanswer dialog 4\nget out\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_GE(WriteTime("out\\song.mp3").wYear, before.wYear);
}

}  // namespace
