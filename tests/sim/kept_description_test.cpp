// The library keeps the description between calls; every change of
// player.txt made between two calls must still be seen, however little of
// the file it changes.
#include <windows.h>

#include <filesystem>

#include "sim/player_folder.h"
#include "sim_fixture.h"

namespace {

// Of one length, so that an edit keeps the file's size.
const char* const FIRST = "name \"One\"\n";
const char* const SECOND = "name \"Two\"\n";

const ULONGLONG SECOND_TICKS = 10000000;  // FILETIME counts 100 ns

}  // namespace

class HandEdit : public SimTest {
protected:
    std::wstring Description() const { return DescriptionPath(playerFolder); }

    // Written in place, as an editor or a test would.
    void Write(const std::string& text) { ASSERT_TRUE(WriteWholeFile(Description(), text)); }

    ULONGLONG WriteTime() {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        EXPECT_TRUE(GetFileAttributesExW(Description().c_str(), GetFileExInfoStandard, &data));
        return (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
               data.ftLastWriteTime.dwLowDateTime;
    }

    void SetWriteTime(ULONGLONG ticks) {
        HANDLE file = CreateFileW(Description().c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        FILETIME time = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
        EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
        CloseHandle(file);
    }

    std::string Connected() {
        char name[260] = {};
        return device->Connect(name) == 0 ? name : "<no player>";
    }
};

struct EditCase {
    const char* what;
    ULONGLONG ageTicks;  // how old the first text is when the library first reads it
    bool keepTime;       // the edit puts the old last-write time back, as a coarse clock would
};

class HandEdits : public HandEdit, public ::testing::WithParamInterface<EditCase> {};

TEST_P(HandEdits, OfTheSameSizeAreSeenAtTheNextCall) {
    Write(FIRST);
    SetWriteTime(WriteTime() - GetParam().ageTicks);
    ULONGLONG firstTime = WriteTime();
    ASSERT_EQ(Connected(), "One");
    Write(SECOND);
    if (GetParam().keepTime) SetWriteTime(firstTime);
    EXPECT_EQ(Connected(), "Two") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Table, HandEdits,
                         ::testing::Values(EditCase{"just written, same time", 0, true},
                                           EditCase{"just written, new time", 0, false},
                                           EditCase{"an hour old, new time", 3600 * SECOND_TICKS, false},
                                           EditCase{"a second old, same time", SECOND_TICKS, true}));

TEST_F(HandEdit, AfterTheLibrarysOwnWriteIsSeen) {
    Write("name \"One\"\nconnect_failures 1\n");
    char name[260];
    ASSERT_NE(device->Connect(name), 0) << "the counted failure is written back";
    Player player;
    std::string error;
    ASSERT_TRUE(LoadPlayer(playerFolder, player, error)) << error;
    player.name = "Two";
    Store(player);
    EXPECT_EQ(Connected(), "Two");
}

TEST_F(HandEdit, RemovedOrBrokenDescriptionIsNoPlayerUntilPutRight) {
    Write(FIRST);
    ASSERT_EQ(Connected(), "One");
    ASSERT_TRUE(DeleteFileW(Description().c_str()));
    EXPECT_EQ(Connected(), "<no player>") << "removed";
    Write("name \"One\n");
    EXPECT_EQ(Connected(), "<no player>") << "broken";
    Write(SECOND);
    EXPECT_EQ(Connected(), "Two");
}

TEST_F(HandEdit, AnotherFolderIsAnotherPlayer) {
    Write(FIRST);
    ASSERT_EQ(Connected(), "One");
    std::string other = playerFolder + "-other";
    std::filesystem::create_directories(other);
    ASSERT_TRUE(WriteWholeFile(DescriptionPath(other), SECOND));
    SetEnvironmentVariableA("MPIO_SIM_PLAYER", other.c_str());
    EXPECT_EQ(Connected(), "Two");
    SetEnvironmentVariableA("MPIO_SIM_PLAYER", playerFolder.c_str());
    EXPECT_EQ(Connected(), "One");
}
