/*
 * Runs the commands of the simulated player through UsbCtrl and checks both the result, where 0 is
 * success, and what the command leaves behind. A typical test builds a Player, saves it with
 * Store, makes the call and reads the description back with Stored. File contents are checked in
 * the player's data folder or in the local folder. Refused commands are checked for leftovers as
 * well, and injected faults for being used up.
 */
#include <windows.h>

#include <filesystem>

#include "sim/player_content.h"
#include "sim/player_folder.h"
#include "sim_fixture.h"

// Empty fixtures like this one just give a command its own test group; the set-up comes from
// SimTest.
class Connection : public SimTest {};

TEST_F(Connection, HandsOverTheWholePlayerName) {
    Player player = MakePlayer(1 << 20, {});
    player.name = "MPIO FL100 with a thirty-char";
    Store(player);
    char name[260];
    // With the buffer full of 'x', a missing terminator would show up in the string comparison.
    memset(name, 'x', sizeof(name));
    EXPECT_EQ(device->Connect(name), 0);
    EXPECT_STREQ(name, "MPIO FL100 with a thirty-char");
}

TEST_F(Connection, FailuresCountDownAndAreWrittenBack) {
    Player player = MakePlayer(1 << 20, {});
    // Two failures are due: the first call leaves 1, the second 0, and the third connects. Reading
    // the count through Stored shows that it reaches the description and is not just held in
    // memory.
    player.connectFailures = 2;
    Store(player);
    char name[260];
    EXPECT_NE(device->Connect(name), 0);
    EXPECT_EQ(Stored().connectFailures, 1u);
    EXPECT_NE(device->Connect(name), 0);
    EXPECT_EQ(device->Connect(name), 0);
    EXPECT_EQ(Stored().connectFailures, 0u);
}

TEST_F(Connection, FailsWithoutAPlayer) {
    char name[260];
    EXPECT_NE(device->Connect(name), 0) << "no description";
    Player player = MakePlayer(1 << 20, {});
    player.unplugged = true;
    Store(player);
    EXPECT_NE(device->Connect(name), 0) << "unplugged";
}

class MemorySizes : public SimTest {
protected:
    std::vector<int> Sizes() {
        // -7 is no possible size, so a 0 in the result was written by the call and not left over.
        std::vector<int> sizes(4, -7);
        device->GetMemorySizes(&sizes[0], &sizes[1], &sizes[2], &sizes[3]);
        return sizes;
    }
};

// Internal: 100000 - 1000 - 234 = 98766. The card holds 50001 bytes on a capacity of 50000, and
// its free space must stop at 0, not wrap below it.
TEST_F(MemorySizes, FreeIsCapacityMinusTheFiles) {
    Player player = MakePlayer(100000, {MakeFile(1, "a", 1000), MakeFile(2, "b", 234)}, 50000);
    player.memories[1].files = {MakeFile(1, "c", 50001)};
    Store(player);
    EXPECT_EQ(Sizes(), (std::vector<int>{100000, 98766, 50000, 0}));
}

TEST_F(MemorySizes, FreeOverrideAndMissingCard) {
    Player player = MakePlayer(100000, {MakeFile(1, "a", 1000)});
    // The override replaces the computed 99000 free bytes with 10.
    player.memories[0].hasFree = true;
    player.memories[0].freeOverride = 10;
    // The card has a capacity but is not present, so its capacity and its free space must both
    // come back as 0.
    player.memories[1].capacity = 4096;
    Store(player);
    EXPECT_EQ(Sizes(), (std::vector<int>{100000, 10, 0, 0})) << "an absent card counts 0";
    player.unplugged = true;
    Store(player);
    EXPECT_EQ(Sizes(), (std::vector<int>{0, 0, 0, 0}));
}

class Download : public SimTest {};

TEST_F(Download, WritesTheContentFileOrThePattern) {
    Store(MakePlayer(1 << 20, {MakeFile(1, "kept.mp3", 3), MakeFile(2, "made.mp3", 70000)}));
    // File 1 now has stored content, which the download must copy. File 2 has none, so its bytes
    // come from the generated pattern.
    ASSERT_TRUE(WriteContent(playerFolder, 0, 1, "abc"));
    EXPECT_EQ(device->DownloadFile(0, 1, localFolder.c_str()), 0);
    EXPECT_EQ(ReadLocal("kept.mp3"), "abc");
    EXPECT_EQ(device->DownloadFile(0, 2, (localFolder + "\\").c_str()), 0) << "a folder with its backslash";
    std::string made = ReadLocal("made.mp3");
    ASSERT_EQ(made.size(), 70000u);
    EXPECT_EQ(made, FileContent(playerFolder, 0, MakeFile(2, "made.mp3", 70000)));
    // The last of 70000 bytes, at offset 69999, ties the pattern to the file number and the
    // offset.
    EXPECT_EQ(static_cast<unsigned char>(made[69999]), GeneratedByte(2, 69999));
}

TEST_F(Download, RefusesUnknownFilesAndMissingCards) {
    Store(MakePlayer(1 << 20, {MakeFile(1, "a.mp3", 3)}));
    EXPECT_NE(device->DownloadFile(0, 2, localFolder.c_str()), 0);
    EXPECT_NE(device->DownloadFile(1, 1, localFolder.c_str()), 0);
    EXPECT_NE(device->DownloadFile(0, 1, (localFolder + "\\no such folder").c_str()), 0);
}

// Under a host that switched the file functions to OEM, the ANSI name of
// the player is read as OEM: the file lands under another name, which the
// plugin's rename afterwards puts right.
TEST_F(Download, UsesTheAnsiFileFunctionsAsTheyAreSet) {
    // Both letters are bytes above 0x7F, the range where ANSI and OEM code pages differ.
    std::string name = "\xE4\xF6.mp3";
    Store(MakePlayer(1 << 20, {MakeFile(1, name, 5)}));
    wchar_t asOem[16] = {}, asAnsi[16] = {};
    MultiByteToWideChar(CP_OEMCP, 0, name.c_str(), -1, asOem, 16);
    MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, asAnsi, 16);
    ASSERT_NE(std::wstring(asOem), std::wstring(asAnsi)) << "the code pages must differ for this test";
    SetFileApisToOEM();
    int result = device->DownloadFile(0, 1, localFolder.c_str());
    // The setting holds for the whole process, so it is put back before any check can end the
    // test.
    SetFileApisToANSI();
    EXPECT_EQ(result, 0);
    // The wide functions do not depend on the ANSI/OEM setting, so they show the name the file
    // really got.
    std::wstring folder = Widen(localFolder) + L"\\";
    EXPECT_EQ(GetFileAttributesW((folder + asAnsi).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesW((folder + asOem).c_str()), INVALID_FILE_ATTRIBUTES);
}

class Upload : public SimTest {};

TEST_F(Upload, StoresTheFileLastWithANewNumberAndItsTime) {
    Store(MakePlayer(100000, {MakeFile(4, "a.mp3", 10), MakeFile(9, "b.mp3", 10)}));
    WriteLocal("new song.mp3", std::string(5000, 'q'));
    HANDLE local = CreateFileA(LocalPath("new song.mp3").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0,
                               nullptr);
    FILETIME localTime, written;
    DosDateTimeToFileTime(0x3021, 0x6000, &localTime);  // 2004-01-01 12:00:00
    // SetFileTime takes UTC while a DOS date is local time. The expected 0x3021 and 0x6000 come
    // back only if the upload converts the file's time to local time again.
    LocalFileTimeToFileTime(&localTime, &written);
    SetFileTime(local, nullptr, nullptr, &written);
    CloseHandle(local);

    EXPECT_EQ(device->UploadFile(0, LocalPath("new song.mp3").c_str()), 0);
    Player after = Stored();
    ASSERT_EQ(after.memories[0].files.size(), 3u);
    const PlayerFile& stored = after.memories[0].files[2];
    EXPECT_EQ(stored.name, "new song.mp3");
    // One above the highest number in use, 9.
    EXPECT_EQ(stored.number, 10u);
    EXPECT_EQ(stored.size, 5000u);
    EXPECT_EQ(stored.date, 0x3021u);
    EXPECT_EQ(stored.time, 0x6000u);
    EXPECT_EQ(FileContent(playerFolder, 0, stored), std::string(5000, 'q'));
    // 5020 is the new file's 5000 bytes plus the two old files of 10 each.
    EXPECT_EQ(after.memories[0].FreeBytes(), 100000u - 5020u);
}

// File numbers are 16 bits wide in the find record, so nothing can follow 65535. The upload has to
// fall back on a free number, here 2.
TEST_F(Upload, TakesAnUnusedNumberWhenTheHighestIsTaken) {
    Store(MakePlayer(100000, {MakeFile(1, "a", 1), MakeFile(65535, "b", 1)}));
    WriteLocal("c", "c");
    EXPECT_EQ(device->UploadFile(0, LocalPath("c").c_str()), 0);
    EXPECT_EQ(Stored().memories[0].files[2].number, 2u);
}

// 400 + 600 = 1000 fills the memory to the last byte. The refusal test below sends 601, one byte
// too many.
TEST_F(Upload, AFileThatFitsExactlyGoesIn) {
    Store(MakePlayer(1000, {MakeFile(1, "a", 400)}));
    WriteLocal("fits", std::string(600, 'f'));
    EXPECT_EQ(device->UploadFile(0, LocalPath("fits").c_str()), 0);
    EXPECT_EQ(Stored().memories[0].FreeBytes(), 0u);
}

TEST_F(Upload, RefusesWhatCannotBeStoredAndStoresNothing) {
    Player player = MakePlayer(1000, {MakeFile(1, "a", 400)}, 0);
    // With 5000 bytes of capacity, the refusal of the one-byte file must come from the missing
    // card and not from a lack of room.
    player.memories[1].capacity = 5000;  // an absent card of some size
    Store(player);
    WriteLocal("big", std::string(601, 'b'));
    WriteLocal("small", "s");
    EXPECT_NE(device->UploadFile(0, LocalPath("big").c_str()), 0) << "no room";
    EXPECT_NE(device->UploadFile(1, LocalPath("small").c_str()), 0) << "no card";
    EXPECT_NE(device->UploadFile(0, LocalPath("missing").c_str()), 0) << "no local file";
    EXPECT_NE(device->UploadFile(0, localFolder.c_str()), 0) << "a folder";
    EXPECT_EQ(Names(Stored().memories[0]), (std::vector<std::string>{"a"}));
    // The next number would have been 2. Neither the finished content file nor the partial one may
    // remain under it.
    EXPECT_FALSE(std::filesystem::exists(playerFolder + "\\data\\0-2.bin"));
    EXPECT_FALSE(std::filesystem::exists(playerFolder + "\\data\\0-2.part"));
}

// A faulty player that says an upload is done may have put the file first
// in the order, or stored nothing at all; either way the fault is gone.
TEST_F(Upload, AFaultyPlayerStoresInFrontOrNothingAndCallsItDone) {
    // size is how much of the 300 bytes the player keeps: all of them, 100, or nothing. With 0
    // there is no new file, so its size and content are not checked.
    struct Case {
        PlayerFault fault;
        std::vector<std::string> names;
        uint32_t size;
    } cases[] = {
        {{FAULT_UPLOAD, 0xFFFFFFFF, false, false, true}, {"new", "a", "b"}, 300},
        {{FAULT_UPLOAD, 100, false, true, true}, {"new", "a", "b"}, 100},
        {{FAULT_UPLOAD, 0xFFFFFFFF, false, false, false, true}, {"a", "b"}, 0},
    };
    WriteLocal("new", std::string(300, 'n'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Player player = MakePlayer(100000, {MakeFile(4, "a", 10), MakeFile(9, "b", 10)});
        player.faults = {c.fault};
        Store(player);
        // The call reports success in all three cases, even when the file is cut or absent; only
        // the description shows the difference.
        EXPECT_EQ(device->UploadFile(0, LocalPath("new").c_str()), 0);
        Player after = Stored();
        EXPECT_EQ(Names(after.memories[0]), c.names);
        EXPECT_TRUE(after.faults.empty());
        if (c.size) {
            EXPECT_EQ(after.memories[0].files[0].size, c.size);
            EXPECT_EQ(FileContent(playerFolder, 0, after.memories[0].files[0]), std::string(c.size, 'n'));
        }
        // The upload would get number 10, one above 9, and must leave no partial file under it.
        EXPECT_FALSE(std::filesystem::exists(playerFolder + "\\data\\0-10.part"));
    }
}

class Erase : public SimTest {};

TEST_F(Erase, RemovesTheFileAndItsContent) {
    Store(MakePlayer(1000, {MakeFile(1, "a", 3), MakeFile(2, "b", 3)}));
    // Gives file 1 a content file on disk, so that its removal can be checked below.
    ASSERT_TRUE(WriteContent(playerFolder, 0, 1, "abc"));
    EXPECT_EQ(device->EraseFile(0, 1), 0);
    EXPECT_EQ(Names(Stored().memories[0]), (std::vector<std::string>{"b"}));
    EXPECT_FALSE(std::filesystem::exists(playerFolder + "\\data\\0-1.bin"));
    EXPECT_NE(device->EraseFile(0, 1), 0) << "gone already";
}

class Format : public SimTest {};

TEST_F(Format, EmptiesOneMemoryOnly) {
    Player player = MakePlayer(1000, {MakeFile(1, "a", 3), MakeFile(2, "b", 3)}, 2000);
    player.memories[0].hasFree = true;
    // Without a reset the override would still report 5 free bytes after the format; the expected
    // 1000 shows that it went with the files.
    player.memories[0].freeOverride = 5;
    player.memories[1].files = {MakeFile(1, "card", 3)};
    Store(player);
    ASSERT_TRUE(WriteContent(playerFolder, 0, 1, "abc"));
    EXPECT_EQ(device->FormatInternal(), 0);
    Player after = Stored();
    EXPECT_TRUE(after.memories[0].files.empty());
    EXPECT_EQ(after.memories[0].FreeBytes(), 1000u) << "an empty memory is all free";
    EXPECT_EQ(Names(after.memories[1]), (std::vector<std::string>{"card"}));
    EXPECT_FALSE(std::filesystem::exists(playerFolder + "\\data\\0-1.bin"));
    // The card kept its file through the internal format and loses it only here.
    EXPECT_EQ(device->FormatExternal(), 0);
    EXPECT_TRUE(Stored().memories[1].files.empty());
}

TEST_F(Format, RefusesAMissingCard) {
    Store(MakePlayer(1000, {}, 0));
    EXPECT_NE(device->FormatExternal(), 0);
}

class Rename : public SimTest {};

// Renaming the middle file would expose a rename that removes the entry and adds it again at the
// end or under a new number.
TEST_F(Rename, KeepsNumberAndPlace) {
    Store(MakePlayer(1000, {MakeFile(1, "a", 1), MakeFile(2, "b", 1), MakeFile(3, "c", 1)}));
    EXPECT_EQ(device->SetFileName(0, 2, "\xE4 new.mp3"), 0);
    Player after = Stored();
    EXPECT_EQ(Names(after.memories[0]), (std::vector<std::string>{"a", "\xE4 new.mp3", "c"}));
    EXPECT_EQ(after.memories[0].files[1].number, 2u);
}

// A rename fault lets its count of renames through, refuses the next one
// and is gone.
TEST_F(Rename, ARenameFaultRefusesTheRenameAfterItsCount) {
    Player player = MakePlayer(1000, {MakeFile(1, "a", 1), MakeFile(2, "b", 1)});
    // The rename fault lets "x" through, refuses "y" and is removed, so "z" succeeds. The
    // FAULT_ANY entry in front of it must neither stop a rename nor be used up by one.
    player.faults = {{FAULT_ANY, 0, false}, {FAULT_RENAME, 1, false}};
    Store(player);
    EXPECT_EQ(device->SetFileName(0, 1, "x"), 0);
    EXPECT_NE(device->SetFileName(0, 2, "y"), 0);
    EXPECT_EQ(device->SetFileName(0, 2, "z"), 0);
    Player after = Stored();
    EXPECT_EQ(Names(after.memories[0]), (std::vector<std::string>{"x", "z"}));
    ASSERT_EQ(after.faults.size(), 1u);
    EXPECT_EQ(after.faults[0].command, FAULT_ANY);
}

TEST_F(Rename, RefusesUnknownFilesAndEmptyNames) {
    Store(MakePlayer(1000, {MakeFile(1, "a", 1)}));
    EXPECT_NE(device->SetFileName(0, 2, "b"), 0);
    EXPECT_NE(device->SetFileName(0, 1, ""), 0);
    // 1036 bytes is one more than the 1035 that the find-walk test lists as a whole name.
    EXPECT_NE(device->SetFileName(0, 1, std::string(1036, 'n').c_str()), 0);
    EXPECT_EQ(Names(Stored().memories[0]), (std::vector<std::string>{"a"}));
}
