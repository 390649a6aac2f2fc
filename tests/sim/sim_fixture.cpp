/*
 * Gives each test a folder for its player and one for local files, and a device made by the
 * simulated library. SetUp names the player folder in the environment, binds the library and
 * creates the device; Store and Stored then write and read the player behind the library's back.
 * TearDown destroys the device before it removes the folders.
 */
#include "sim_fixture.h"

#include <windows.h>

#include <filesystem>

#include "progress_window.h"
#include "sim/player_folder.h"

// Cuts the path twice at its last backslash: build\bin\test.exe becomes build\bin and then build.
std::string BuildFolder() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string exe = path;
    std::string bin = exe.substr(0, exe.rfind('\\'));
    return bin.substr(0, bin.rfind('\\'));
}

PlayerFile MakeFile(unsigned number, const std::string& name, uint32_t size) {
    PlayerFile file;
    file.number = number;
    file.name = name;
    file.size = size;
    file.date = 0x3021;
    file.time = 0x6000;
    return file;
}

Player MakePlayer(uint32_t internal, std::vector<PlayerFile> files, uint32_t external) {
    Player player;
    player.name = "MPIO FL100";
    player.memories[0].capacity = internal;
    player.memories[0].files = std::move(files);
    player.memories[1].capacity = external;
    // A card of capacity 0 counts as no card, so tests that leave out the last argument get a
    // player with memory 0 alone.
    player.memories[1].absent = external == 0;
    return player;
}

std::vector<std::string> Names(const PlayerMemory& memory) {
    std::vector<std::string> names;
    for (const PlayerFile& file : memory.files) names.push_back(file.name);
    return names;
}

void SimTest::SetUp() {
    static int serial;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps test programs that run at the same time apart, the serial number the
    // tests within one of them.
    std::string base = std::string(temp) + "mpio-sim-" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(++serial);
    playerFolder = base + "\\player";
    localFolder = base + "\\local";
    std::filesystem::create_directories(playerFolder);
    std::filesystem::create_directories(localFolder);
    SetEnvironmentVariableA("MPIO_SIM_PLAYER", playerFolder.c_str());

    SetDllDirectoryA((BuildFolder() + "\\sim").c_str());
    ASSERT_TRUE(BindDeviceLibrary()) << "no usbctrl.dll in " << BuildFolder() << "\\sim";
    device = UsbCtrl::Create();
    ASSERT_NE(device, nullptr);
    // As the plugin does: once per process, for every object made later.
    static bool told = false;
    if (!told) device->SetNotifyWindow(ProgressWindow::Handle());
    told = true;
    // Drops counts left over from an earlier test, so that this one starts with an empty list.
    ProgressWindow::Take();
}

void SimTest::TearDown() {
    // Null when SetUp failed before it made the device, since the test framework calls TearDown
    // even then.
    if (device) UsbCtrl::Destroy(device);
    std::error_code ignored;
    // The parent holds both folders. With the error code a failed removal does not throw.
    std::filesystem::remove_all(std::filesystem::path(playerFolder).parent_path(), ignored);
}

void SimTest::Store(const Player& player) { ASSERT_TRUE(SavePlayer(playerFolder, player)); }

Player SimTest::Stored() {
    Player player;
    std::string error;
    // An ASSERT cannot stand here because it returns without a value. After a failed load the test
    // goes on with whatever the player holds.
    EXPECT_TRUE(LoadPlayer(playerFolder, player, error)) << error;
    return player;
}

std::string SimTest::LocalPath(const std::string& name) const { return localFolder + "\\" + name; }

void SimTest::WriteLocal(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(WriteWholeFile(Widen(LocalPath(name)), bytes));
}

std::string SimTest::ReadLocal(const std::string& name) {
    std::string bytes;
    return ReadWholeFile(Widen(LocalPath(name)), bytes) ? bytes : "<missing>";
}
