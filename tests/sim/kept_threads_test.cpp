#include <windows.h>

#include <tlhelp32.h>

#include "device/connection.h"
#include "device/device_job.h"
#include "host/plugin_lifecycle.h"
#include "sim_fixture.h"

namespace {

int ThreadsOfThisProcess() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    CloseHandle(snapshot);
    return count;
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
    int before = ThreadsOfThisProcess();
    ASSERT_GT(before, 0);
    for (int step = 1; step <= 3; ++step) {
        EXPECT_EQ(Download(), 0) << "step " << step;
        EXPECT_EQ(ThreadsOfThisProcess(), before + 2) << "after step " << step;
    }
    if (c.ending == AT_DISCONNECT) {
        DisconnectDevice();
        device = nullptr;  // destroyed with the connection
    } else {
        StopPlugin();
    }
    EXPECT_EQ(ThreadsOfThisProcess(), before) << c.name;
    if (c.ending == AT_EXIT) {
        // A plugin loaded again starts them anew.
        EXPECT_EQ(Download(), 0) << c.name;
        EXPECT_EQ(ThreadsOfThisProcess(), before + 2) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KeptThreads,
                         ::testing::Values(EndingCase{"the connection ends", AT_DISCONNECT},
                                           EndingCase{"the host calls ExitFAR", AT_EXIT}));

}  // namespace
