#include <gtest/gtest.h>

#include "host/messages.h"
#include "player_fixture.h"

namespace {

class Connection : public PlayerTest {
protected:
    int Count(const HostRun& run, const std::string& text) {
        int count = 0;
        for (size_t at = run.transcript.find(text); at != std::string::npos; at = run.transcript.find(text, at + 1))
            ++count;
        return count;
    }
    std::string Quoted(int id) { return "\"" + AsRecorded(Msg(id)) + "\""; }
};

TEST_F(Connection, ASecondHostIsToldThePlayerIsBusyUntilTheFirstClosesItsPanel) {
    AddFile(0, "song.mp3", 100);
    Store();
    SetEnvironmentVariableA("PATH", (BinFolder() + "..\\sim;C:\\windows\\system32;C:\\windows").c_str());
    std::string options = "--plugin \"" + BinFolder() + "..\\plugin\\mpio.dll\" --rootkey \"" + RootKey() + "\"";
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

TEST_F(Connection, TheMonitorWindowIsRegisteredBeforeTheFirstConnectStarts) {
    // A slow registration and a slow connect: started together, they would
    // meet inside the library.
    AddFile(0, "song.mp3", 100);
    player.notifyDelayMs = 500;
    player.connectDelayMs = 300;
    HostRun run = Play("open disks\ncursor song.mp3\nget out silent\n");
    EXPECT_TRUE(run.Has("OpenPlugin(0, 0) -> panel 1")) << run.transcript;
    EXPECT_EQ(Misuse(), "");
    // The window was registered all the same: the copy reports its progress.
    EXPECT_TRUE(run.Has("PROGRESS 1 ")) << run.transcript;
}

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

TEST_F(Connection, ADeviceChangeMakesTheNextRereadConnectAgain) {
    AddFile(0, "song.mp3", 100);
    std::string opened = unique + "-opened", changed = unique + "-changed";
    Store();
    SetEnvironmentVariableA("PATH", (BinFolder() + "..\\sim;C:\\windows\\system32;C:\\windows").c_str());
    std::string options = "--plugin \"" + BinFolder() + "..\\plugin\\mpio.dll\" --rootkey \"" + RootKey() + "\"";
    PROCESS_INFORMATION host = Start("scenario",
                                     "open disks\nkey Ctrl+R\nnote before\nsignal " + opened + "\nwait " + changed +
                                         "\nnote after\nkey Ctrl+R\n",
                                     options);
    HANDLE openedEvent = CreateEventA(nullptr, TRUE, FALSE, opened.c_str());
    HANDLE changedEvent = CreateEventA(nullptr, TRUE, FALSE, changed.c_str());
    ASSERT_EQ(WaitForSingleObject(openedEvent, 60000), WAIT_OBJECT_0);
    HWND monitor = FindWindowA("MonitorWnd", nullptr);
    ASSERT_NE(monitor, nullptr);
    SendMessageA(monitor, WM_DEVICECHANGE, 0x8004, 0);
    SetEvent(changedEvent);
    HostRun run = Finish("scenario", host);
    CloseHandle(openedEvent);
    CloseHandle(changedEvent);
    size_t before = run.transcript.find("before");
    size_t after = run.transcript.find("after");
    ASSERT_NE(after, std::string::npos) << run.transcript;
    std::string connecting = Quoted(MConnecting);
    EXPECT_EQ(run.transcript.substr(before, after - before).find(connecting), std::string::npos)
        << "Ctrl+R on a ready player does not connect";
    EXPECT_NE(run.transcript.find(connecting, after), std::string::npos) << run.transcript;
}

}  // namespace
