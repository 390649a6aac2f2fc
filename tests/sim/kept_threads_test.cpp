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

std::set<DWORD> ThreadsOfThisProcess() {
    std::set<DWORD> threads;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return threads;
    THREADENTRY32 entry = {};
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

enum Ending { AT_DISCONNECT, AT_EXIT };

struct EndingCase {
    const char* name;
    Ending ending;
};

// The worker and the Esc watcher are kept from the first step on, one pair
// for every step, and end with the connection or with the plugin: the host
// unloads the module after its exit.
class KeptThreads : public SimTest, public ::testing::WithParamInterface<EndingCase> {
protected:
    void SetUp() override {
        SimTest::SetUp();
        Device = device;
        BusyLock = CreateMutexA(nullptr, FALSE, nullptr);
    }

    void TearDown() override {
        EndDeviceThreads();
        if (BusyLock) CloseHandle(BusyLock);
        BusyLock = nullptr;
        Device = nullptr;
        SimTest::TearDown();
    }

    int Download() {
        DeviceJob job = {};
        job.Command = JOB_DOWNLOAD;
        job.FileNumber = 1;
        lstrcpynA(job.Path, localFolder.c_str(), sizeof job.Path);
        RunWithWatcher(job);
        return job.Result;
    }
};

TEST_P(KeptThreads, OnePairServesEveryStepAndEndsWithTheConnectionOrThePlugin) {
    const EndingCase& c = GetParam();
    Store(MakePlayer(1 << 20, {MakeFile(1, "a.mp3", 5000)}));
    std::set<DWORD> before = ThreadsOfThisProcess();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(Download(), 0);
    std::set<DWORD> kept = Added(before, ThreadsOfThisProcess());
    EXPECT_EQ(kept.size(), 2u) << "a worker and a watcher";
    for (int step = 2; step <= 3; ++step) {
        EXPECT_EQ(Download(), 0) << "step " << step;
        EXPECT_EQ(Added(before, ThreadsOfThisProcess()), kept) << "the same two threads at step " << step;
    }
    if (c.ending == AT_DISCONNECT) {
        DisconnectDevice();
        device = nullptr;  // destroyed with the connection
    } else {
        StopPlugin();
    }
    EXPECT_TRUE(Added(before, ThreadsOfThisProcess()).empty()) << c.name;
    if (c.ending == AT_EXIT) {
        // A plugin loaded again starts a pair anew.
        EXPECT_EQ(Download(), 0) << c.name;
        EXPECT_EQ(Added(before, ThreadsOfThisProcess()).size(), 2u) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KeptThreads,
                         ::testing::Values(EndingCase{"the connection ends", AT_DISCONNECT},
                                           EndingCase{"the host calls ExitFAR", AT_EXIT}));

}  // namespace
