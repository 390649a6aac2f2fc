#include <windows.h>

#include <functional>
#include <thread>

#include "device/connection.h"
#include "device/device_job.h"
#include "progress_window.h"
#include "sim_fixture.h"

namespace {

// Presses Esc (down and up) into the console, as a user at the keyboard.
void PressEsc() {
    INPUT_RECORD records[2] = {};
    for (int i = 0; i < 2; ++i) {
        records[i].EventType = KEY_EVENT;
        records[i].Event.KeyEvent.bKeyDown = i == 0;
        records[i].Event.KeyEvent.wRepeatCount = 1;
        records[i].Event.KeyEvent.wVirtualKeyCode = VK_ESCAPE;
        records[i].Event.KeyEvent.uChar.AsciiChar = 27;
    }
    DWORD written = 0;
    ASSERT_TRUE(WriteConsoleInputA(GetStdHandle(STD_INPUT_HANDLE), records, 2, &written) && written == 2)
        << "the test needs a console";
}

bool WaitUntil(const std::function<bool()>& condition) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(10))
        if (condition()) return true;
    return false;
}

enum EscMoment { BEFORE_THE_LOCK, DURING_THE_TRANSFER, WHILE_THE_PLAYER_CLOSES };

struct WatcherCase {
    const char* name;
    EscMoment moment;
    bool succeeds;
    const char* local;  // what the download leaves: "missing", "partial" or "whole"
};

// The plugin's worker and Esc watcher running a download on the simulated
// player, with the test as the keyboard and as a rival holder of the lock.
class CancelWatcherTest : public SimTest, public ::testing::WithParamInterface<WatcherCase> {
protected:
    void SetUp() override {
        SimTest::SetUp();
        FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
        Device = DeviceLibrary::Create();
        BusyLock = CreateMutexA(nullptr, FALSE, nullptr);
    }

    void TearDown() override {
        CloseHandle(BusyLock);
        BusyLock = nullptr;
        DeviceLibrary::Destroy(Device);
        Device = nullptr;
        SimTest::TearDown();
    }

    std::string Local() {
        std::string bytes = ReadLocal("a.mp3");
        if (bytes == "<missing>") return "missing";
        return bytes.size() == fileSize ? "whole" : "partial";
    }

    uint32_t fileSize = 0;
};

TEST_P(CancelWatcherTest, EscCancelsWhatTheCommandHasNotFinished) {
    const WatcherCase& c = GetParam();
    // Slow enough that the abort always comes in the middle: 400 KB at 200 KB/s.
    fileSize = 400000;
    Player player = MakePlayer(1 << 20, {MakeFile(1, "a.mp3", fileSize)});
    player.speed = 200000;
    player.chunk = 4096;
    if (c.moment == WHILE_THE_PLAYER_CLOSES) {
        // All bytes move at once; then the player finishes, deaf to Abort.
        player.speed = 0;
        player.chunk = fileSize;
        player.closingMs = 1500;
    }
    Store(player);

    DeviceJob job = {};
    job.Command = JOB_DOWNLOAD;
    job.Memory = 0;
    job.FileNumber = 1;
    lstrcpynA(job.Path, localFolder.c_str(), sizeof job.Path);
    TransferProgress progress = {};
    job.Progress = &progress;

    if (c.moment == BEFORE_THE_LOCK) {
        ASSERT_EQ(WaitForSingleObject(BusyLock, 0), WAIT_OBJECT_0);
        PressEsc();
    }
    std::thread step([&job] { RunWithWatcher(job); });
    if (c.moment == BEFORE_THE_LOCK) {
        // The watcher has taken the Esc and marked the job; the worker still
        // waits for the lock. Waiting for the mark, not for a time, keeps a
        // loaded machine from releasing the lock before it.
        EXPECT_TRUE(WaitUntil([&job] { return job.Cancelled; }));
        ReleaseMutex(BusyLock);
    } else {
        EXPECT_TRUE(WaitUntil([] { return !ProgressWindow::Take().empty(); }));
        PressEsc();
    }
    step.join();

    EXPECT_EQ(job.Result == 0, c.succeeds) << c.name << ": result " << job.Result;
    if (!c.succeeds) {
        EXPECT_EQ(job.Result, 1) << c.name;
    }
    EXPECT_EQ(Local(), c.local) << c.name;
    EXPECT_FALSE(progress.Cancelling) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CancelWatcherTest,
    ::testing::Values(WatcherCase{"Esc before the worker has the lock", BEFORE_THE_LOCK, false, "missing"},
                      WatcherCase{"Esc during the transfer", DURING_THE_TRANSFER, false, "partial"},
                      WatcherCase{"Esc while the player closes the file", WHILE_THE_PLAYER_CLOSES, true, "whole"}));

}  // namespace
