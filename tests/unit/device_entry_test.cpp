/*
 * Checks how a directory record from the player becomes a DeviceEntry and then a panel item, and
 * how a player's file name is judged or shortened for use outside it. The entry tests run one way,
 * from Record through the constructor to FillPanelItem, and compare what comes out at each stage.
 * The name tests pass plain strings to IsSafeLocalName and PlayerDisplayName. No state is shared,
 * as gtest builds a new fixture with its own FakeHost for each test.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "device/device_entry.h"
#include "fake_host.h"
#include "ops/player_names.h"

namespace {

// Names reach the host in its text: the stand-in's is the OEM code page.
class DeviceEntryTest : public ::testing::Test {
protected:
    FakeHost host;
};

class PlayerNamesTest : public ::testing::Test {
protected:
    FakeHost host;
};

// lstrcpynA copies at most one byte less than the field holds and adds the closing zero, so an
// overlong name is already cut here.
DeviceFindRecord Record(const char* name, WORD date, WORD time, unsigned size) {
    DeviceFindRecord record = {};
    lstrcpynA(record.Name, name, sizeof record.Name);
    record.Date = date;
    record.Time = time;
    record.FileNumber = 9;
    record.Size = size;
    return record;
}

// The record holds local wall-clock fields and the entry UTC; going back to local time lets a test
// expect fixed numbers in any time zone.
SYSTEMTIME LocalTimeOf(const FILETIME& utc) {
    FILETIME local;
    FileTimeToLocalFileTime(&utc, &local);
    SYSTEMTIME time;
    FileTimeToSystemTime(&local, &time);
    return time;
}

TEST_F(DeviceEntryTest, TakesTheRecordAndConvertsTheFatTime) {
    // A FAT date packs the years since 1980, the month and the day: 0x3021 is 24, 1 and 1, so 1
    // January 2004. The top five bits of the time are the hour, 12 in 0x6000.
    DeviceEntry entry(nullptr, Record("song.mp3", 0x3021, 0x6000, 1536), 1, 12);
    EXPECT_STREQ(entry.Name.Data(), "song.mp3");
    EXPECT_EQ(entry.FileNumber, 9);
    EXPECT_EQ(entry.Size, 1536u);
    EXPECT_EQ(entry.Memory, 1);
    EXPECT_EQ(entry.Index, 12);
    SYSTEMTIME time = LocalTimeOf(entry.CreationTime);
    EXPECT_EQ(time.wYear, 2004);
    EXPECT_EQ(time.wMonth, 1);
    EXPECT_EQ(time.wDay, 1);
    EXPECT_EQ(time.wHour, 12);
    EXPECT_EQ(time.wMinute, 0);
    EXPECT_EQ(memcmp(&entry.LastWriteTime, &entry.CreationTime, sizeof(FILETIME)), 0);
    EXPECT_EQ(memcmp(&entry.LastAccessTime, &entry.CreationTime, sizeof(FILETIME)), 0);
}

TEST_F(DeviceEntryTest, ANoCalendarTimeGivesTheZeroTime) {
    // Month 0, day 0 and hour 31 are no calendar time.
    for (WORD date : {WORD(0), WORD(0x3000)}) {
        DeviceEntry entry(nullptr, Record("x", date, 0xF800, 1), 0, 0);
        EXPECT_EQ(entry.CreationTime.dwLowDateTime, 0u);
        EXPECT_EQ(entry.CreationTime.dwHighDateTime, 0u);
    }
}

TEST_F(DeviceEntryTest, PanelItemHidesThePlayersSystemFilesWhateverTheirCase) {
    struct Case {
        const char* name;
        bool hidden;
    } cases[] = {{"config.dat", true}, {"FmConfig.Dat", true}, {"FONT.FON", true},
                 {"config.dat.bak", false}, {"song.mp3", false}};
    for (const Case& c : cases) {
        DeviceEntry entry(nullptr, Record(c.name, 0x3021, 0x6000, 77), 0, 0);
        PanelItem item;
        entry.FillPanelItem(item);
        DWORD expected = FILE_ATTRIBUTE_ARCHIVE | (c.hidden ? FILE_ATTRIBUTE_HIDDEN : 0);
        EXPECT_EQ(item.attributes, expected) << c.name;
        EXPECT_STREQ(item.name.Data(), c.name);
        EXPECT_EQ(item.size, 77u);
        EXPECT_EQ(item.id, entry.ItemId);
    }
}

// The host's own record may cut it (the 1.70 layer's check); the item
// carries the whole name.
TEST_F(DeviceEntryTest, ALongNameReachesTheItemWhole) {
    // 1035 is the longest name that fits the 1036-byte field together with its closing zero.
    std::string name(1035, 'n');
    DeviceEntry entry(nullptr, Record(name.c_str(), 0x3021, 0x6000, 1), 0, 0);
    EXPECT_EQ(entry.Name.Length(), 1035);
    PanelItem item;
    entry.FillPanelItem(item);
    EXPECT_EQ(item.name.Length(), 1035);
}

TEST_F(DeviceEntryTest, ANameThatFillsTheRecordEndsWithTheField) {
    // Record leaves a closing zero, so the whole field is overwritten afterwards. The entry has to
    // stop at the field's end and not look for a zero in the memory behind it.
    DeviceFindRecord record = Record("", 0x3021, 0x6001, 1);
    memset(record.Name, 'n', sizeof record.Name);
    DeviceEntry entry(nullptr, record, 0, 0);
    EXPECT_EQ(entry.Name.Length(), 1036);
    EXPECT_EQ(entry.AnsiName.Length(), 1036);
}

TEST_F(PlayerNamesTest, NamesThatWouldLeaveTheDestinationAreUnsafe) {
    // A device name counts up to the first dot, without the blanks before it: "lpt9 .x" is refused
    // as lpt9. Dots and blanks are refused at the end of a name but not at its start.
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"song.mp3", true}, {"..song", true},   {"a b.mp3", true},  {"", false},
        {".", false},       {"..", false},      {"...", false},     {". .", false},
        {"..\\x.mp3", false}, {"a/b", false},   {"C:x.mp3", false}, {"\\\\srv\\share", false},
        // Windows opens a device for these, whatever the folder.
        {"NUL", false},     {"con.mp3", false}, {"Com1", false},    {"lpt9 .x", false},
        {"CONIN$", false},  {"com0", true},     {"lpt10", true},    {"CONSOLE.mp3", true},
        // Windows cannot make a file of these as they stand.
        {"song.mp3.", false}, {"song.mp3 ", false}, {"a*b", false},  {"a?b", false},
        {"a\"b", false},    {"a<b", false},     {"a>b", false},     {"a|b", false},
        {"tab\there", false}, {"\x1f", false},  {"a\x7f", true},    {"caf\x82.mp3", true},
        {" lead.mp3", true}, {"a.b. c", true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSafeLocalName(String(c.name)), c.safe) << '"' << c.name << '"';
}

TEST_F(PlayerNamesTest, DisplayNameKeepsTheEndBehindThePlayersDrive) {
    EXPECT_STREQ(PlayerDisplayName(String("song.mp3")).Data(), "MPIO:\\song.mp3");
    std::string longName = std::string(1000, 'a') + "-the-end.mp3";
    String shown = PlayerDisplayName(String(longName.c_str()));
    // Six characters of drive, then 34 of name: three dots and the last 31 characters, which keeps
    // the extension in view.
    EXPECT_EQ(shown.Length(), 6 + 34);
    EXPECT_STREQ(shown.Data() + shown.Length() - 12, "-the-end.mp3");
    EXPECT_EQ(std::string(shown.Data() + 6, 3), "...");
}

}  // namespace
