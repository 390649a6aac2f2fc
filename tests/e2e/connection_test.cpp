#include <gtest/gtest.h>

#include "host/messages.h"
#include "held_scenario.h"
#include "transcript_text.h"

namespace {

class Connection : public HeldScenarioTest {
protected:
    int Count(const HostRun& run, const std::string& text) {
        int count = 0;
        for (size_t at = run.transcript.find(text); at != std::string::npos; at = run.transcript.find(text, at + 1))
            ++count;
        return count;
    }
    std::string Quoted(int id) { return "\"" + AsRecorded(Msg(id)) + "\""; }
    std::string Quoted(const std::string& text) { return ::Quoted(text); }
};

TEST_F(Connection, ASecondHostIsToldThePlayerIsBusyUntilTheFirstClosesItsPanel) {
    AddFile(0, "song.mp3", 100);
    Store();
    SetEnvironmentVariableA("PATH", (BinFolder() + "..\\sim;C:\\windows\\system32;C:\\windows").c_str());
    std::string options = "--plugin \"" + PluginFolderOfBuild() + "mpio.dll\" --rootkey \"" + RootKey() + "\"";
    std::string first = "open disks\nsignal " + unique + "-open\nwait " + unique + "-tried\nclose\nsignal " + unique +
                        "-closed\n";
    std::string second = "wait " + unique + "-open\nanswer button 0\nopen disks\nsignal " + unique + "-tried\nwait " +
                         unique + "-closed\nopen disks\nlist\n";
    PROCESS_INFORMATION one = Start("first", first, options);
    PROCESS_INFORMATION two = Start("second", second, options);
    HostRun firstRun = Finish("first", one);
    HostRun secondRun = Finish("second", two);
    EXPECT_TRUE(firstRun.Has("OpenPlugin(0, 0) -> panel 1")) << firstRun.transcript;
    EXPECT_TRUE(secondRun.InOrder({"MESSAGE flags=0x1 ", Quoted(MBusyTitle), Quoted(MPlayerLine), Quoted(MInUse),
                                   "OpenPlugin(0, 0) -> INVALID_HANDLE_VALUE", "OpenPlugin(0, 0) -> panel 1",
                                   "name=\"song.mp3\""}))
        << secondRun.transcript;
}

TEST_F(Connection, AFailedConnectIsRetriedOnRequest) {
    AddFile(0, "song.mp3", 100);
    player.connectFailures = 2;
    HostRun run = Play("answer button 0\nanswer button 0\nopen disks\nlist\n");
    EXPECT_EQ(Count(run, Quoted(MNoAnswer)), 2) << run.transcript;
    EXPECT_TRUE(run.InOrder({"OpenPlugin(0, 0) -> panel 1", "name=\"song.mp3\""})) << run.transcript;
    EXPECT_EQ(Reload().connectFailures, 0u);
}

TEST_F(Connection, GivingUpAtTheFailureBoxGivesNoPanel) {
    player.connectFailures = 5;
    HostRun run = Play("answer button 0\nanswer button 1\nopen disks\n");
    EXPECT_EQ(Count(run, Quoted(MNoAnswer)), 2) << run.transcript;
    EXPECT_TRUE(run.Has("OpenPlugin(0, 0) -> INVALID_HANDLE_VALUE")) << run.transcript;
    EXPECT_EQ(Reload().connectFailures, 3u);
}

// Given up, the player is free for another program at once, and nothing of
// the connection is left behind at the exit.
TEST_F(Connection, GivingUpAConnectLetsThePlayerGo) {
    player.connectFailures = 5;
    bool lockHeld = true;
    HostRun run = PlayHeld("answer button 1\nopen disks\n" + Hold(), [&] {
        HANDLE busy = OpenMutexA(SYNCHRONIZE, FALSE, "MPIO_BUSY");
        lockHeld = busy != nullptr;
        if (busy) CloseHandle(busy);
    });
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has("OpenPlugin(0, 0) -> INVALID_HANDLE_VALUE")) << run.transcript;
    EXPECT_FALSE(lockHeld) << "another FAR would be told the player is busy";
    EXPECT_TRUE(run.Has("live blocks after exit: 0")) << run.transcript;
}

// A slow registration and a slow connect: started together, they would meet
// inside the library. Also when the registration takes longer than the
// connect waits for the monitor window.
class MonitorWindowRegistration : public PlayerTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(MonitorWindowRegistration, NeverMeetsTheFirstConnect) {
    AddFile(0, "song.mp3", 100);
    player.notifyDelayMs = GetParam();
    player.connectDelayMs = 300;
    HostRun run = Play("open disks\ncursor song.mp3\nanswer dialog 4\nget out\n");
    EXPECT_TRUE(run.Has("OpenPlugin(0, 0) -> panel 1")) << run.transcript;
    EXPECT_EQ(Misuse(), "");
    // The window was registered all the same: the copy reports its progress.
    EXPECT_TRUE(run.Has("PROGRESS 1 ")) << run.transcript;
}

INSTANTIATE_TEST_SUITE_P(Table, MonitorWindowRegistration, ::testing::Values(500u, 2500u));

TEST_F(Connection, TheWaitBoxAnimatesTheBarAndSetsTheConsoleTitle) {
    player.connectDelayMs = 700;
    HostRun run = Play("open disks\n");
    // At 15 ms a frame, a sweep of 36 frames takes about half a second.
    EXPECT_GT(Count(run, Quoted(MWaitTitle)), 20) << run.transcript;
    EXPECT_TRUE(run.Has("OpenPlugin(0, 0) -> panel 1"));
}

TEST_F(Connection, WithoutTheDeviceLibraryTheHostStillListsThePluginAndOpeningWarns) {
    HostRun run = Play("info\nopen disks\n", false);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has("GetPluginInfo size=44"));
    std::string warning = Msg(MLibraryMissing);
    warning.replace(warning.find("%s"), 2, "usbctrl.dll");
    EXPECT_TRUE(run.InOrder({"MESSAGE flags=0x1 ", "\"" + AsRecorded(warning) + "\"",
                             "OpenPlugin(0, 0) -> INVALID_HANDLE_VALUE"}))
        << run.transcript;
    EXPECT_TRUE(run.Has("live blocks after exit: 0")) << run.transcript;
}

// Windows tells every top-level window of any device that comes or goes. A
// device change is no word about the player: only the library says whether
// it is still there.
struct DeviceChangeCase {
    const char* title;
    bool pulledOut;     // the player itself was pulled out and put back
    bool reconnects;    // Ctrl+R after the change shows the connect boxes
};

class DeviceChange : public HeldScenarioTest, public ::testing::WithParamInterface<DeviceChangeCase> {};

TEST_P(DeviceChange, IsTakenForAGonePlayerOnlyWhenTheLibrarySaysSo) {
    const DeviceChangeCase& c = GetParam();
    AddFile(0, "song.mp3", 100);
    HostRun run = PlayHeld("open disks\n" + Hold() + "devicechange\nnote after\nkey Ctrl+R\nlist\n", [&] {
        if (c.pulledOut) AppendToPlayer("unplugged 1\nreplug 1");
    });
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    // The monitor window heard of it.
    EXPECT_TRUE(run.Has("DEVICECHANGE sent to ") && !run.Has("DEVICECHANGE sent to 0 ")) << run.transcript;
    size_t after = run.transcript.find("NOTE after");
    ASSERT_NE(after, std::string::npos) << run.transcript;
    std::string connecting = "\"" + AsRecorded(Msg(MConnecting)) + "\"";
    EXPECT_EQ(run.transcript.find(connecting, after) != std::string::npos, c.reconnects) << run.transcript;
    EXPECT_FALSE(run.Has("FCTL_CLOSEPLUGIN")) << run.transcript;
    EXPECT_NE(run.transcript.find("name=\"song.mp3\"", after), std::string::npos) << run.transcript;
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceChange,
                         ::testing::Values(DeviceChangeCase{"another device", false, false},
                                           DeviceChangeCase{"the player pulled out and back", true, true}));

// After another device's change a failed step is told for what it is, and
// Cancel keeps the panel open.
TEST_F(Connection, AFailedStepAfterAnotherDevicesChangeIsToldAsRefused) {
    AddFile(0, "song.mp3", 100);
    CreateDirectoryA((folder + "out").c_str(), nullptr);
    player.faults = {{FAULT_DOWNLOAD, 0, false, false}};
    HostRun run = Play("open disks\ndevicechange\ncursor song.mp3\nanswer dialog 4\nanswer button 1\nget out\nlist\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::vector<std::string> boxes = FailureBoxes(run);
    ASSERT_EQ(boxes.size(), 1u) << run.transcript;
    EXPECT_NE(boxes[0].find(Quoted(Msg(MCauseRefused))), std::string::npos) << boxes[0];
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 0") << run.transcript;
    EXPECT_FALSE(run.Has("FCTL_CLOSEPLUGIN")) << run.transcript;
    size_t change = run.transcript.find("DEVICECHANGE sent to ");
    ASSERT_NE(change, std::string::npos) << run.transcript;
    EXPECT_EQ(run.transcript.find(Quoted(MConnecting), change), std::string::npos) << "no second connect";
}

}  // namespace
