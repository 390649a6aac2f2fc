/*
 * Checks how the simulated player lists its files through the find-first and find-next queries.
 * Walk runs one listing to its end and keeps a copy of each record, along with the state of the
 * buffer after the query that failed. The tests compare these with the stored description: its
 * order, its names byte for byte and its two memories. They also cover faults, a description that
 * changes during a walk, and a first query that finds nothing.
 */
#include <string.h>

#include "sim_fixture.h"

namespace {

struct Walked {
    std::vector<DeviceFindRecord> records;
    DeviceFindRecord afterEnd;  // the record after the query that found no more
};

// Memory 0 is the internal one, any other value the card. If the first query already fails,
// records stays empty and afterEnd keeps the 0x5A fill.
Walked Walk(UsbCtrl* device, int memory) {
    Walked walked;
    DeviceFindRecord record;
    memset(&record, 0x5A, sizeof(record));
    int found = memory == 0 ? device->FindFirstInternal(&record) : device->FindFirstExternal(&record);
    while (found == 0) {
        // The next query reuses the same buffer, so the record is copied now.
        walked.records.push_back(record);
        found = memory == 0 ? device->FindNextInternal(&record) : device->FindNextExternal(&record);
    }
    walked.afterEnd = record;
    return walked;
}

}  // namespace

class FindWalk : public SimTest {};

TEST_F(FindWalk, YieldsPlayingOrderAndLeavesTheRecordAtTheEnd) {
    // The files are sorted neither by number, name nor size, so only the order of the description
    // gives the expected result.
    Player player = MakePlayer(1 << 20, {MakeFile(9, "c.mp3", 300), MakeFile(2, "a.mp3", 100), MakeFile(5, "b.mp3", 200)},
                               1 << 20);
    player.memories[0].files[1].date = 0x1234;
    player.memories[0].files[1].time = 0xBEEF;
    player.memories[1].files = {MakeFile(1, "card.mp3", 7)};
    Store(player);

    Walked internal = Walk(device, 0);
    ASSERT_EQ(internal.records.size(), 3u);
    const char* names[] = {"c.mp3", "a.mp3", "b.mp3"};
    const WORD numbers[] = {9, 2, 5};
    const DWORD sizes[] = {300, 100, 200};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(internal.records[i].Name, names[i]);
        EXPECT_EQ(internal.records[i].FileNumber, numbers[i]);
        EXPECT_EQ(internal.records[i].Size, sizes[i]);
    }
    EXPECT_EQ(internal.records[1].Date, 0x1234);
    EXPECT_EQ(internal.records[1].Time, 0xBEEF);
    // Compares the whole record, including the bytes behind the end of the name, which a string
    // comparison would not reach.
    EXPECT_EQ(memcmp(&internal.afterEnd, &internal.records[2], sizeof(DeviceFindRecord)), 0)
        << "the query that finds no more must leave the record as it was";

    Walked external = Walk(device, 1);
    ASSERT_EQ(external.records.size(), 1u);
    EXPECT_STREQ(external.records[0].Name, "card.mp3");
}

// A find-next fault lets N find-nexts through, then cuts one walk short
// once; the walk after it is whole.
TEST_F(FindWalk, AFindNextFaultCutsOneWalkShort) {
    Player player = MakePlayer(1 << 20, {MakeFile(1, "a.mp3", 1), MakeFile(2, "b.mp3", 2), MakeFile(3, "c.mp3", 3)},
                               1 << 20);
    PlayerFault cut;
    cut.command = FAULT_FIND_NEXT;
    // For this command the field counts queries, not bytes. Find-first gives a.mp3, the one
    // find-next let through gives b.mp3, and the next is cut: two records. The fault is then gone,
    // and the second walk gives all three.
    cut.afterBytes = 1;
    player.faults = {cut};
    Store(player);
    EXPECT_EQ(Walk(device, 0).records.size(), 2u);
    EXPECT_TRUE(Stored().faults.empty());
    EXPECT_EQ(Walk(device, 0).records.size(), 3u);
}

TEST_F(FindWalk, AnotherQueryAtTheEndStillFindsNothing) {
    Store(MakePlayer(1 << 20, {MakeFile(1, "only.mp3", 1)}));
    DeviceFindRecord record;
    ASSERT_EQ(device->FindFirstInternal(&record), 0);
    EXPECT_NE(device->FindNextInternal(&record), 0);
    // A walk that has ended must not start over or touch the record.
    EXPECT_NE(device->FindNextInternal(&record), 0);
    EXPECT_STREQ(record.Name, "only.mp3");
}

struct NoFirstFile {
    const char* why;
    int memory;
    bool unplugged;
    bool noDescription;
};

class FindFirstFails : public SimTest, public ::testing::WithParamInterface<NoFirstFile> {};

TEST_P(FindFirstFails, AndTouchesNothing) {
    Player player = MakePlayer(1 << 20, {}, 0);
    // The unplugged player holds a file, so the query must fail because of the missing connection
    // and not because the memory is empty.
    if (GetParam().unplugged) player.memories[0].files = {MakeFile(1, "a.mp3", 1)};
    player.unplugged = GetParam().unplugged;
    // Without Store there is no description to read, which is the case under test.
    if (!GetParam().noDescription) Store(player);
    DeviceFindRecord record;
    // The fill makes any byte written by the failing query visible in the comparison.
    memset(&record, 0x5A, sizeof(record));
    DeviceFindRecord before = record;
    int found = GetParam().memory == 0 ? device->FindFirstInternal(&record) : device->FindFirstExternal(&record);
    EXPECT_NE(found, 0) << GetParam().why;
    EXPECT_EQ(memcmp(&record, &before, sizeof(record)), 0) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(Table, FindFirstFails,
                         ::testing::Values(NoFirstFile{"empty memory", 0, false, false},
                                           NoFirstFile{"absent card", 1, false, false},
                                           NoFirstFile{"unplugged player", 0, true, false},
                                           NoFirstFile{"no description", 0, false, true}));

TEST_F(FindWalk, WalksTheSnapshotOfItsFirstQuery) {
    Store(MakePlayer(1 << 20, {MakeFile(1, "a.mp3", 1), MakeFile(2, "b.mp3", 1)}));
    DeviceFindRecord record;
    ASSERT_EQ(device->FindFirstInternal(&record), 0);
    // The player is emptied in the middle of the walk. The next query must still give b.mp3 from
    // the earlier state, while a new find-first sees the empty memory and fails.
    Store(MakePlayer(1 << 20, {}));
    ASSERT_EQ(device->FindNextInternal(&record), 0);
    EXPECT_STREQ(record.Name, "b.mp3");
    EXPECT_NE(device->FindFirstInternal(&record), 0) << "a new walk reads the description again";
}

TEST_F(FindWalk, NamesArriveByteForByteUpTo1035Bytes) {
    // A control byte, a quote, a backslash, bytes above 0x7F and characters that Windows bars from
    // file names: each must survive being stored in the description and read back.
    std::string odd = "\x01\"\\ \xE4\xFF:?*.mp3";
    std::string longest(1035, '\xB3');
    Store(MakePlayer(1 << 20, {MakeFile(1, odd, 1), MakeFile(2, longest, 1)}));
    Walked walked = Walk(device, 0);
    ASSERT_EQ(walked.records.size(), 2u);
    EXPECT_EQ(std::string(walked.records[0].Name), odd);
    EXPECT_EQ(std::string(walked.records[1].Name), longest);
}

TEST_F(FindWalk, WalksTenThousandFilesInOrder) {
    std::vector<PlayerFile> files;
    // Numbers fall from 10000 to 1 while names and sizes rise from 0, so the last record, i =
    // 9999, has number 1. The sizes add up to 49995000, well within the capacity.
    for (unsigned i = 0; i < 10000; ++i) files.push_back(MakeFile(10000 - i, "song " + std::to_string(i) + ".mp3", i));
    Store(MakePlayer(0x7FFFFFFF, files));
    Walked walked = Walk(device, 0);
    ASSERT_EQ(walked.records.size(), 10000u);
    EXPECT_STREQ(walked.records[9999].Name, "song 9999.mp3");
    EXPECT_EQ(walked.records[9999].FileNumber, 1);
}
