/*
 * Runs commands against a simulated player and checks what an abort or a planned fault leaves
 * behind. A test stores a player description, runs commands through device, and then looks at the
 * description, the local folder or the recorded progress. The abort tests wrap the command in a
 * block with a LateAbort, so the second thread has ended before the results are checked. The fault
 * tests put their faults into the description; it keeps its state between commands, so a test can
 * read it with Stored, change it and Store it again.
 */
#include <windows.h>

#include <filesystem>
#include <thread>

#include "progress_window.h"
#include "sim/player_content.h"
#include "sim/player_text.h"
#include "sim/sim_results.h"
#include "sim_fixture.h"

namespace {

// Calls Abort on the object from another thread, as the cancel watcher does.
class LateAbort {
public:
    // The delay runs from construction, so the object has to be created just before the command it
    // is to interrupt.
    LateAbort(UsbCtrl* device, DWORD afterMs) : thread([device, afterMs] {
        Sleep(afterMs);
        device->Abort();
    }) {}
    // The join makes the end of the block wait for the Abort call, even when the command returned
    // earlier. Without it, destroying a running std::thread would end the process.
    ~LateAbort() { thread.join(); }

private:
    std::thread thread;
};

// True when a file name in the player's data folder starts with the prefix. If the folder cannot
// be read, the error code keeps the iterator from throwing and the answer is false.
bool DataHolds(const std::string& folder, const std::string& prefix) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "\\data", ignored))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}

}  // namespace

class Abort : public SimTest {
protected:
    // A player slow enough that nothing finishes before the abort: 1 MB at 100 KB/s.
    void StoreSlowPlayer() {
        Player player = MakePlayer(4 << 20, {MakeFile(1, "long.mp3", 1000000)});
        // At this speed the file takes about 10 seconds, so an abort after 300 ms lands early in
        // the transfer, near 30000 bytes.
        player.speed = 100000;
        player.chunk = 4096;
        Store(player);
    }
};

TEST_F(Abort, StopsASlowDownloadSoonAndLeavesThePartialFile) {
    StoreSlowPlayer();
    DWORD start = GetTickCount();
    int result;
    {
        LateAbort abort(device, 300);
        result = device->DownloadFile(0, 1, localFolder.c_str());
    }
    EXPECT_EQ(result, SIM_ABORTED);
    // The limit lies well under the 10 seconds of a full download, so a command that ignored the
    // abort would fail here.
    EXPECT_LT(GetTickCount() - start, 3000u) << "the command returns soon after the abort";
    size_t partial = ReadLocal("long.mp3").size();
    EXPECT_GT(partial, 0u);
    EXPECT_LT(partial, 1000000u);
}

TEST_F(Abort, StopsAnUploadAndStoresNothing) {
    StoreSlowPlayer();
    WriteLocal("up.mp3", std::string(1000000, 'u'));
    // The whole description is compared as text, so any change the stopped upload left in it would
    // show.
    std::string before = FormatPlayer(Stored());
    int result;
    {
        LateAbort abort(device, 300);
        result = device->UploadFile(0, LocalPath("up.mp3").c_str());
    }
    EXPECT_EQ(result, SIM_ABORTED);
    EXPECT_EQ(FormatPlayer(Stored()), before);
    EXPECT_FALSE(DataHolds(playerFolder, "0-2."));
}

TEST_F(Abort, StopsAFormatAndKeepsTheFiles) {
    StoreSlowPlayer();
    int result;
    {
        LateAbort abort(device, 300);
        result = device->FormatInternal();
    }
    EXPECT_EQ(result, SIM_ABORTED);
    EXPECT_EQ(Names(Stored().memories[0]), (std::vector<std::string>{"long.mp3"}));
}

// The abort arrives while no command runs. It must not linger as a request that cancels the next
// download.
TEST_F(Abort, AnAbortBetweenCommandsDoesNotStopTheNext) {
    Store(MakePlayer(1 << 20, {MakeFile(1, "a.mp3", 100)}));
    device->Abort();
    EXPECT_EQ(device->DownloadFile(0, 1, localFolder.c_str()), 0);
}

TEST_F(Abort, AnAbortWhileThePlayerClosesTheFileComesTooLate) {
    Player player = MakePlayer(1 << 20, {MakeFile(1, "a.mp3", 10000)});
    // The bytes are through before the pause of 800 ms begins, so the abort at 200 ms falls into
    // the closing phase and the download still succeeds with the full file.
    player.closingMs = 800;
    Store(player);
    DWORD start = GetTickCount();
    int result;
    {
        LateAbort abort(device, 200);
        result = device->DownloadFile(0, 1, localFolder.c_str());
    }
    EXPECT_EQ(result, 0);
    // 700 and not 800, to leave room for the coarse steps of GetTickCount.
    EXPECT_GE(GetTickCount() - start, 700u) << "the closing pause runs to its end";
    EXPECT_EQ(ReadLocal("a.mp3").size(), 10000u);
}

TEST_F(Abort, SpeedSpreadsATransferOverTime) {
    Player player = MakePlayer(1 << 20, {MakeFile(1, "a.mp3", 10000)});
    player.speed = 20000;
    player.chunk = 1000;
    Store(player);
    DWORD start = GetTickCount();
    EXPECT_EQ(device->DownloadFile(0, 1, localFolder.c_str()), 0);
    // The transfer should take 500 ms. The bound of 400 allows for timer steps and still catches a
    // transfer that ignores the speed.
    EXPECT_GE(GetTickCount() - start, 400u) << "10000 bytes at 20000 bytes per second";
}

// One row of the table: the command for Run, the kind of fault to store, and whether the fault
// also unplugs the player.
struct FaultCase {
    const char* command;
    FaultCommand line;
    bool unplug;
};

class FaultTest : public SimTest {
protected:
    // A 5000-byte file in a memory of 10000 and a 5000-byte local file.
    void StorePlayerWith(std::vector<PlayerFault> faults) {
        // The upload fits exactly: 5000 bytes are used and 5000 are free, so a failure comes from
        // the fault and not from a full memory.
        Player player = MakePlayer(10000, {MakeFile(1, "a.mp3", 5000)});
        player.chunk = 1000;
        player.faults = faults;
        Store(player);
        WriteLocal("up.mp3", std::string(5000, 'u'));
    }

    int Run(const std::string& command) {
        if (command == "download") return device->DownloadFile(0, 1, localFolder.c_str());
        if (command == "upload") return device->UploadFile(0, LocalPath("up.mp3").c_str());
        if (command == "erase") return device->EraseFile(0, 1);
        // Any other name formats the player, so a misspelt command would run a format.
        return device->FormatInternal();
    }
};

class Fault : public FaultTest, public ::testing::WithParamInterface<FaultCase> {};

// The fault is set at 2500 bytes with chunks of 1000, so it falls inside the third chunk and the
// progress has to add up to 1000 + 1000 + 500. The same sum is expected of erase and format.
TEST_P(Fault, FailsAfterItsBytesAndIsConsumed) {
    StorePlayerWith({{GetParam().line, 2500, GetParam().unplug}});
    EXPECT_EQ(Run(GetParam().command), SIM_FAULT);
    EXPECT_EQ(ProgressWindow::Sum(ProgressWindow::Take()), 2500u);
    Player after = Stored();
    EXPECT_TRUE(after.faults.empty());
    EXPECT_EQ(after.unplugged, GetParam().unplug);
    EXPECT_EQ(Names(after.memories[0]), (std::vector<std::string>{"a.mp3"})) << "the player is unchanged";
    EXPECT_FALSE(DataHolds(playerFolder, "0-2."));
    if (std::string(GetParam().command) == "download") {
        EXPECT_EQ(ReadLocal("a.mp3").size(), 2500u);
    }
}

// Each command appears twice, once with its own kind of fault and once with FAULT_ANY, and the
// unplug flag differs between the two rows.
INSTANTIATE_TEST_SUITE_P(Table, Fault,
                         ::testing::Values(FaultCase{"download", FAULT_DOWNLOAD, false},
                                           FaultCase{"download", FAULT_ANY, true},
                                           FaultCase{"upload", FAULT_UPLOAD, false},
                                           FaultCase{"upload", FAULT_ANY, true},
                                           FaultCase{"erase", FAULT_ERASE, true},
                                           FaultCase{"erase", FAULT_ANY, false},
                                           FaultCase{"format", FAULT_FORMAT, false},
                                           FaultCase{"format", FAULT_ANY, true}));

class FaultRules : public FaultTest {};

// The download passes the upload fault by and leaves it in the list. The upload then meets it and
// uses it up.
TEST_F(FaultRules, WaitsForItsOwnCommand) {
    StorePlayerWith({{FAULT_UPLOAD, 0, false}});
    EXPECT_EQ(Run("download"), 0);
    EXPECT_EQ(Stored().faults.size(), 1u);
    EXPECT_EQ(Run("upload"), SIM_FAULT);
    EXPECT_TRUE(Stored().faults.empty());
}

TEST_F(FaultRules, BeyondTheFileSizeFailsAtTheEnd) {
    // The file has only 5000 bytes, so the fault point is never reached on the way. The whole file
    // arrives and the command still fails.
    StorePlayerWith({{FAULT_DOWNLOAD, 999999, false}});
    EXPECT_EQ(Run("download"), SIM_FAULT);
    EXPECT_EQ(ReadLocal("a.mp3").size(), 5000u);
}

// A faulty player that takes a copy short and calls it done.
TEST_F(FaultRules, ATruncatingFaultReportsSuccessForTheBytesItMoved) {
    for (const char* command : {"download", "upload"}) {
        SCOPED_TRACE(command);
        bool download = std::string(command) == "download";
        // The fourth value makes the fault cut the copy short and report success. The player is
        // stored afresh in each round, so the upload does not see what the download left.
        StorePlayerWith({{download ? FAULT_DOWNLOAD : FAULT_UPLOAD, 2500, false, true}});
        EXPECT_EQ(Run(command), 0);
        EXPECT_EQ(ProgressWindow::Sum(ProgressWindow::Take()), 2500u);
        Player after = Stored();
        EXPECT_TRUE(after.faults.empty());
        if (download) {
            EXPECT_EQ(ReadLocal("a.mp3"), FileContent(playerFolder, 0, after.memories[0].files[0]).substr(0, 2500));
        } else {
            ASSERT_EQ(after.memories[0].files.size(), 2u);
            EXPECT_EQ(after.memories[0].files[1].size, 2500u);
            EXPECT_EQ(FileContent(playerFolder, 0, after.memories[0].files[1]), std::string(2500, 'u'));
        }
    }
}

TEST_F(FaultRules, ReplugBringsThePlayerBackAtTheConnectThatCountsItDown) {
    StorePlayerWith({{FAULT_ERASE, 0, true}});
    Player player = Stored();
    // Only Connect counts this down: the first call takes it from 2 to 1 and still fails, the
    // second brings the player back and succeeds. The download in between leaves it at 2.
    player.replug = 2;
    Store(player);
    EXPECT_EQ(Run("erase"), SIM_FAULT);
    char name[260];
    EXPECT_NE(Run("download"), 0) << "a command does not count";
    EXPECT_NE(device->Connect(name), 0);
    EXPECT_EQ(Stored().replug, 1u);
    EXPECT_TRUE(Stored().unplugged);
    EXPECT_EQ(device->Connect(name), 0);
    EXPECT_FALSE(Stored().unplugged);
    EXPECT_EQ(Run("download"), 0);
}

// With no replug count set, connecting, searching and copying all keep failing, and the size read
// is 0. Clearing the flag in the stored description is what brings the player back.
TEST_F(FaultRules, UnpluggedPlayerStaysGoneUntilTheDescriptionSaysOtherwise) {
    StorePlayerWith({{FAULT_DOWNLOAD, 0, true}});
    EXPECT_EQ(Run("download"), SIM_FAULT);
    char name[260];
    DeviceFindRecord record;
    int sizes[4];
    EXPECT_NE(device->Connect(name), 0);
    EXPECT_NE(device->FindFirstInternal(&record), 0);
    EXPECT_NE(Run("download"), 0);
    EXPECT_NE(Run("upload"), 0);
    device->GetMemorySizes(&sizes[0], &sizes[1], &sizes[2], &sizes[3]);
    EXPECT_EQ(sizes[0], 0);

    Player player = Stored();
    player.unplugged = false;
    Store(player);
    EXPECT_EQ(device->Connect(name), 0);
    EXPECT_EQ(Run("download"), 0);
}
