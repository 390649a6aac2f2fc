/*
 * Runs download jobs through the plugin's own worker and compares the thread ids of this process
 * around each one. The first job must add two threads, and later jobs, also over a new connection,
 * must find those same two. Each check subtracts the set taken before the first job, so threads
 * that already ran, such as that of the progress window, do not count. Connect has to fill the
 * shared Device and BusyLock before a job can run.
 */
#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "device/connection.h"
#include "device/device_job.h"
#include "tools/plugin_lifecycle.h"
#include "sim_fixture.h"

namespace {

// The snapshot holds the threads of the whole system whatever process id is passed, so the owner
// is checked for each entry. A failed snapshot gives an empty set, which the test catches by
// asserting that its first set is not empty.
std::set<DWORD> ThreadsOfThisProcess() {
    std::set<DWORD> threads;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return threads;
    THREADENTRY32 entry = {};
    // Thread32First fails unless dwSize has been set.
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) threads.insert(entry.th32ThreadID);
    CloseHandle(snapshot);
    return threads;
}

std::set<DWORD> Added(const std::set<DWORD>& before, const std::set<DWORD>& now) {
    std::set<DWORD> added;
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::inserter(added, added.end()));
    return added;
}

// The worker and the Esc watcher are kept from the first step on, one pair
// for every step, across a closed connection (a panel closed and opened
// again), and end with the plugin, whose exit also ends the connection: the
// host unloads the module after its exit.
class KeptThreads : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        Connect();
    }

    void TearDown() override {
        // The threads end first, so that neither can still be using the lock or the device
        // released below. Both pointers may already be null here, after DisconnectDevice or
        // StopPlugin.
        EndDeviceThreads();
        if (BusyLock) CloseHandle(BusyLock);
        BusyLock = nullptr;
        if (Device) DeviceLibrary::Destroy(Device);
        Device = nullptr;
        SimTest::TearDown();
    }

    void Connect() {
        Device = DeviceLibrary::Create();
        BusyLock = CreateMutexA(nullptr, FALSE, nullptr);
    }

    int Download() {
        DeviceJob job = {};
        job.Command = JOB_DOWNLOAD;
        job.FileNumber = 1;
        // The size counts the closing null, so a longer folder would be cut short but still
        // terminated.
        lstrcpynA(job.Path, localFolder.c_str(), sizeof job.Path);
        RunWithWatcher(job);
        return job.Result;
    }
};

TEST_F(KeptThreads, OnePairServesEveryStepAcrossConnectionsAndEndsWithThePlugin) {
    Store(MakePlayer(1 << 20, {MakeFile(1, "a.mp3", 5000)}));
    std::set<DWORD> before = ThreadsOfThisProcess();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(Download(), 0);
    std::set<DWORD> kept = Added(before, ThreadsOfThisProcess());
    EXPECT_EQ(kept.size(), 2u) << "a worker and a watcher";
    for (int step = 2; step <= 3; ++step) {
        EXPECT_EQ(Download(), 0) << "step " << step;
        // The ids are compared and not just their number: a thread that ended and was replaced
        // would still make two.
        EXPECT_EQ(Added(before, ThreadsOfThisProcess()), kept) << "the same two threads at step " << step;
    }

    DisconnectDevice();
    EXPECT_EQ(Device, nullptr) << "the connection ends";
    EXPECT_EQ(BusyLock, nullptr) << "the connection ends";
    EXPECT_EQ(Added(before, ThreadsOfThisProcess()), kept) << "kept when the connection ends";
    Connect();
    ASSERT_NE(Device, nullptr);
    EXPECT_EQ(Download(), 0) << "a step of the next connection";
    EXPECT_EQ(Added(before, ThreadsOfThisProcess()), kept) << "the same two threads serve the next connection";

    StopPlugin();
    EXPECT_EQ(Device, nullptr) << "the exit ends the connection";
    EXPECT_EQ(BusyLock, nullptr) << "the exit ends the connection";
    EXPECT_TRUE(Added(before, ThreadsOfThisProcess()).empty()) << "ended with the plugin";
    // A plugin loaded again connects and starts a pair anew.
    Connect();
    ASSERT_NE(Device, nullptr);
    EXPECT_EQ(Download(), 0);
    EXPECT_EQ(Added(before, ThreadsOfThisProcess()).size(), 2u);
}

}  // namespace
