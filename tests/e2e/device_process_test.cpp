// The device process of the plugin that reaches the library over the
// channel: started at the first connect, one for the host, gone with it;
// one that ends in the middle of a step fails that step as a player that
// no longer answers, and Retry starts a new one; one that stops answering
// is ended at Esc.
#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include "held_scenario.h"
#include "host/messages.h"
#include "sim/player_text.h"
#include "transcript_text.h"

namespace {

const char DEVICE_PROGRAM[] = "mpio_device.exe";

// The device processes now running in this wine session.
std::vector<DWORD> DeviceProcesses() {
    std::vector<DWORD> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (lstrcmpiA(entry.szExeFile, DEVICE_PROGRAM) == 0) found.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return found;
}

// Waits, for a bounded time, until no device process runs.
bool DeviceProcessesEnd() {
    for (int i = 0; i < 100; ++i) {
        if (DeviceProcesses().empty()) return true;
        Sleep(50);
    }
    return false;
}

class DeviceProcessTest : public HeldScenarioTest {
protected:
    void SetUp() override {
        HeldScenarioTest::SetUp();
        // A 64-bit FAR 3 build always reaches the library this way.
        build = sizeof(void*) == 8 ? Build::Far3 : Build::Far3Channel;
        player.chunk = 1000;
        player.memories[1].absent = true;
        CreateDirectoryA((folder + "out").c_str(), nullptr);
    }

    void TearDown() override {
        EXPECT_TRUE(DeviceProcessesEnd()) << "a device process outlived its host";
        HeldScenarioTest::TearDown();
    }

    // The player's one fault, as its description writes it.
    void SetFault(const std::string& line) {
        Player parsed;
        std::string error;
        ASSERT_TRUE(ParsePlayer(line + "\n", parsed, error)) << error;
        player.faults = parsed.faults;
    }

    static std::string BoxBody(int whatId, const std::string& name) {
        return " | " + Quoted(Msg(whatId)) + " | " + Quoted(name) + " | " + Quoted(Msg(MCauseNoAnswer)) + " | ";
    }
};

TEST_F(DeviceProcessTest, StartsAtTheFirstConnectOnlyAndServesEveryOpenOfTheHost) {
    AddFile(0, "a.mp3", 3000);
    HostRun run = PlayHeld("answer esc\nopen plugins\n" + Hold() + "open disks\nkey Ctrl+R\nlist\n", [&] {
        EXPECT_TRUE(DeviceProcesses().empty()) << "started before the first connect";
    });
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has("PITEM 1 name=\"a.mp3\"")) << run.transcript;

    // A panel closed and opened again, twice: one process serves them all.
    std::vector<DWORD> seen;
    run = PlayHeld("open disks\nclose\nopen disks\n" + Hold() + "close\nopen disks\nlist\n", [&] {
        seen = DeviceProcesses();
    });
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(run.InOrder({"SCRIPT", "list", "PITEM 1 name=\"a.mp3\""})) << run.transcript;
}

TEST_F(DeviceProcessTest, EndsWithAHostThatIsKilled) {
    AddFile(0, "a.mp3", 3000);
    HostRun run = PlayHeld("open disks\n" + Hold(), [&] {
        ASSERT_EQ(DeviceProcesses().size(), 1u);
        // The host is this test's child of that name (wine gives it a
        // console host as well).
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32 entry = {};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
            if (entry.th32ParentProcessID != GetCurrentProcessId() || lstrcmpiA(entry.szExeFile, "farhost.exe") != 0)
                continue;
            HANDLE host = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID);
            TerminateProcess(host, 3);
            CloseHandle(host);
        }
        CloseHandle(snapshot);
        EXPECT_TRUE(DeviceProcessesEnd()) << "left running after its host was killed";
    });
    EXPECT_NE(run.exitCode, 0);
}

TEST_F(DeviceProcessTest, AProgramThatIsMissingIsNamed) {
    AddFile(0, "a.mp3", 3000);
    std::string program = PluginFolderOfBuild() + DEVICE_PROGRAM;
    std::string aside = program + ".aside";
    ASSERT_TRUE(MoveFileA(program.c_str(), aside.c_str()));
    HostRun run = Play("open disks\n");
    MoveFileA(aside.c_str(), program.c_str());
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has(Quoted(MsgWith(MDeviceProcessMissing, DEVICE_PROGRAM)))) << run.transcript;
    EXPECT_TRUE(run.Has("help=\"Connection\"")) << run.transcript;
    EXPECT_FALSE(run.Has("GetFindData")) << "no panel opens";

    run = Play("open disks\n", false);
    EXPECT_TRUE(run.Has(Quoted(MsgWith(MLibraryMissing, "usbctrl.dll")))) << "the library's own message";
}

// The device process ends (the simulated library ends it) in the middle of
// each kind of step; Retry starts a new one and the step is done whole.
struct EndedCase {
    const char* title;
    const char* fault;
    const char* script;  // after "open disks"
    int titleId;         // the failure box; 0 for none (a listing is read again unasked)
    int what;
    const char* name;
    std::vector<std::string> names;  // the internal memory afterwards
    const char* local;               // a local file that must be whole, or ""
};

class DeviceProcessEnds : public DeviceProcessTest, public ::testing::WithParamInterface<EndedCase> {};

TEST_P(DeviceProcessEnds, InAStepThatRetryThenDoesWhole) {
    const EndedCase& c = GetParam();
    AddFile(0, "a.mp3", 5000);
    AddFile(0, "b.mp3", 5000);
    Write("in\\new.mp3", std::string(5000, 'n'));
    SetFault(c.fault);
    HostRun run = Play("open disks\n" + std::string(c.script) + "list\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_FALSE(run.Has("UNANSWERED") || run.Has("HOST WARNING")) << run.transcript;
    std::vector<std::string> boxes = FailureBoxes(run);
    if (c.titleId) {
        ASSERT_EQ(boxes.size(), 1u) << run.transcript;
        std::string name = std::string(c.name).rfind("in\\", 0) == 0 ? folder + c.name : c.name;
        EXPECT_NE(boxes[0].find(Quoted(Msg(c.titleId)) + BoxBody(c.what, name)), std::string::npos) << boxes[0];
    } else {
        EXPECT_TRUE(boxes.empty()) << run.transcript;
    }
    Player after = Reload();
    EXPECT_TRUE(after.faults.empty()) << "the fault fired";
    EXPECT_EQ(Names(after, 0), c.names);
    if (*c.local) {
        EXPECT_EQ(ReadLocal(c.local), Content(0, player.memories[0].files[0]));
    }
    // The last listing is the player's whole: nothing lost, nothing doubled.
    std::string last = run.transcript.substr(run.transcript.rfind("SCRIPT"));
    for (size_t i = 0; i < c.names.size(); ++i)
        EXPECT_NE(last.find("PITEM " + std::to_string(i + 1) + " name=\"" + c.names[i] + "\""), std::string::npos)
            << last;
    EXPECT_EQ(last.find("PITEM " + std::to_string(c.names.size() + 1) + " "), std::string::npos) << last;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeviceProcessEnds,
    ::testing::Values(
        EndedCase{"Listing", "fault find 0 exit", "", 0, 0, "", {"a.mp3", "b.mp3"}, ""},
        EndedCase{"Reread", "fault find 1 exit", "key Ctrl+R\n", 0, 0, "", {"a.mp3", "b.mp3"}, ""},
        EndedCase{"Download", "fault download 2000 exit", "cursor a.mp3\nanswer dialog 4\nanswer button 0\nget out\n",
                  MCopyTitle, MFailDownload, "MPIO:\\a.mp3", {"a.mp3", "b.mp3"}, "out\\a.mp3"},
        EndedCase{"Upload", "fault upload 2000 exit", "otherdir in\nanswer button 0\nput in new.mp3\n", MCopyTitle,
                  MFailUpload, "in\\new.mp3", {"a.mp3", "b.mp3", "new.mp3"}, ""},
        EndedCase{"Erase", "fault erase 0 exit", "cursor a.mp3\nanswer button 0\nanswer button 0\ndelete\n",
                  MDeleteTitle, MFailErase, "MPIO:\\a.mp3", {"b.mp3"}, ""},
        EndedCase{"Format", "fault format 16384 exit", "answer menu 4\nanswer button 1\nanswer button 0\nopen plugins\n",
                  MFormat, MFailFormat, "internal memory", {}, ""},
        // Ctrl+Down on the first file in the order menu, then Esc.
        EndedCase{"OrderMove", "fault move 0 exit", "answer menu 1\nanswer menu 0 break 1\nanswer button 0\nanswer esc\nopen plugins\n",
                  MChangeOrder, MFailOrderMove, "MPIO:\\a.mp3", {"b.mp3", "a.mp3"}, ""}),
    [](const ::testing::TestParamInfo<EndedCase>& info) { return std::string(info.param.title); });

// A device process that stops answering in the middle of a download: Esc
// ends the wait, the process is ended, and the next copy starts a new one.
TEST_F(DeviceProcessTest, ThatStopsAnsweringIsEndedAtEsc) {
    player.speed = 64 * 1024;
    AddFile(0, "long.mp3", 1 << 20);
    AddFile(0, "short.mp3", 3000);
    SetFault("fault download 2000 hang");
    size_t running = 0;
    // The copy dialog, then Yes in FAR's interrupt question.
    HostRun run = PlayHeld("open disks\ncursor long.mp3\nanswer dialog 4\nanswer button 0\nesc at progress 2\nget out\n" +
                               Hold() + "cursor short.mp3\nanswer dialog 4\nget out\n",
                           [&] { running = DeviceProcesses().size(); });
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(running, 1u) << "the new process alone: the one that stopped answering was ended";
    std::vector<std::string> gets = EventLines(run, ExportName(run, "GetFiles") + " ");
    ASSERT_EQ(gets.size(), 2u) << run.transcript;
    EXPECT_NE(gets[0].find("-> -1"), std::string::npos) << "stopped by the user: " << gets[0];
    EXPECT_NE(gets[1].find("-> 1"), std::string::npos) << gets[1];
    EXPECT_FALSE(LocalExists("out\\long.mp3"));
    EXPECT_EQ(ReadLocal("out\\short.mp3"), Content(0, player.memories[0].files[1]));
}

}  // namespace
