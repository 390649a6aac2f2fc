#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "held_scenario.h"
#include "host/messages.h"
#include "transcript_text.h"

namespace {

class GetFiles : public HeldScenarioTest {
protected:
    void SetUp() override {
        HeldScenarioTest::SetUp();
        CreateDirectoryA((folder + "out").c_str(), nullptr);
    }

    // The names in a local folder as Windows keeps them (UTF-16), sorted.
    std::vector<std::wstring> LocalNames(const std::string& relative) {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW data;
        std::wstring pattern = std::wstring(folder.begin(), folder.end()) +
                               std::wstring(relative.begin(), relative.end()) + L"\\*";
        HANDLE find = FindFirstFileW(pattern.c_str(), &data);
        if (find == INVALID_HANDLE_VALUE) return names;
        do {
            std::wstring name = data.cFileName;
            if (name != L"." && name != L"..") names.push_back(name);
        } while (FindNextFileW(find, &data));
        FindClose(find);
        std::sort(names.begin(), names.end());
        return names;
    }

    const PlayerFile* OnPlayer(const Player& state, int memory, const std::string& name) {
        for (const PlayerFile& file : state.memories[memory].files)
            if (file.name == name) return &file;
        return nullptr;
    }

};
class GetFilesOnBoth : public OnBothBuilds<GetFiles> {};

// The copy dialog: its texts, and what happens to the player and the
// local folder after it is confirmed.
struct DialogCase {
    bool move;
    std::vector<std::string> chosen;
    int title;
    int text;
    std::string argument;
};

class GetFilesDialog : public GetFiles, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(GetFilesDialog, ShowsTheChoiceAndCopiesOrMovesExactlyTheChosenFiles) {
    const DialogCase& c = GetParam();
    AddFile(0, "intro.mp3", 1000);
    AddFile(0, "song.mp3", 70000);
    AddFile(0, "other.mp3", 300);
    AddFile(1, "card.mp3", 2000);
    Player before = player;
    std::string select = "select";
    for (const std::string& name : c.chosen) select += " " + name;
    HostRun run = Play("open disks\n" + select + "\nanswer dialog 4\nget out" + (c.move ? " move" : "") + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;

    EXPECT_EQ(DialogItemData(run, 0), Quoted(Msg(c.title)));
    EXPECT_EQ(DialogItemData(run, 1), Quoted(MsgWith(c.text, c.argument)));
    EXPECT_EQ(DialogItemData(run, 2), Quoted(folder + "out"));
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 1") << run.transcript;
    EXPECT_TRUE(run.Has("SELECTION after GetFiles kept: none"));
    // A move shows both panels before each erase; the end shows both once more.
    EXPECT_EQ(CountBetween(run, "SCRIPT 4", "GetFiles panel=", "CONTROL FCTL_REDRAWANOTHERPANEL handle"),
              1 + (c.move ? static_cast<int>(c.chosen.size()) : 0))
        << run.transcript;

    Player after = Reload();
    for (int memory = 0; memory < 2; ++memory) {
        for (const PlayerFile& file : before.memories[memory].files) {
            bool chosen = std::count(c.chosen.begin(), c.chosen.end(), file.name) > 0;
            SCOPED_TRACE(file.name);
            EXPECT_EQ(LocalExists("out\\" + file.name), chosen);
            if (chosen) {
                EXPECT_EQ(ReadLocal("out\\" + file.name), Content(memory, file));
            }
            EXPECT_EQ(OnPlayer(after, memory, file.name) != nullptr, !(chosen && c.move));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetFilesDialog,
    ::testing::Values(DialogCase{false, {"song.mp3"}, MCopyTitle, MCopyOne, "song.mp3"},
                      DialogCase{true, {"song.mp3"}, MMoveTitle, MMoveOne, "song.mp3"},
                      DialogCase{false, {"intro.mp3", "song.mp3", "card.mp3"}, MCopyTitle, MCopyMany, "3"},
                      DialogCase{true, {"intro.mp3", "song.mp3", "card.mp3"}, MMoveTitle, MMoveMany, "3"}));

TEST_P(GetFilesOnBoth, TheDestinationTypedIntoTheDialogIsUsedAndHandedBack) {
    AddFile(0, "song.mp3", 500);
    CreateDirectoryA((folder + "typed").c_str(), nullptr);
    std::string typed = folder + "typed";
    HostRun run = Play("open disks\ncursor song.mp3\nanswer dialog 4 set 2=" + typed + "\nget out\n");
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 1") << run.transcript;
    EXPECT_TRUE(run.Has(ExportName(run, "GetFiles") + " changed DestPath to " + Quoted(typed))) << run.transcript;
    EXPECT_EQ(ReadLocal("typed\\song.mp3"), Content(0, player.memories[0].files[0]));
    EXPECT_FALSE(LocalExists("out\\song.mp3"));
}

// A destination that does not exist is made, with the folders above it,
// as FAR's own copy makes it; silent or through the dialog.
TEST_F(GetFiles, AMissingDestinationIsMade) {
    struct Case {
        const char* dest;
        const char* mode;
    } cases[] = {{"new\\deeper\\still", " silent"}, {"made\\", ""}};
    AddFile(0, "song.mp3", 500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dest);
        std::string dialog = *c.mode ? "" : "answer dialog 4\n";
        HostRun run = Play("open disks\ncursor song.mp3\n" + dialog + "get " + c.dest + c.mode + "\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_EQ(CallResult(run, "GetFiles"), "-> 1") << run.transcript;
        EXPECT_TRUE(FailureBoxes(run).empty()) << run.transcript;
        EXPECT_EQ(ReadLocal(std::string(c.dest) + (c.dest[strlen(c.dest) - 1] == '\\' ? "" : "\\") + "song.mp3"),
                  Content(0, player.memories[0].files[0]));
    }
}

// A silent call is the host's own (it fetches into a folder of its own):
// no dialog and no question, and a file already there is replaced.
TEST_P(GetFilesOnBoth, SilentSkipsTheDialogAndTheQuestionAndReplacesALocalFile) {
    AddFile(0, "song.mp3", 500);
    Write("out\\song.mp3", "old");
    HostRun run = Play("open disks\ncursor song.mp3\nget out move silent\n");
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 1") << run.transcript;
    EXPECT_FALSE(run.Has("DIALOG ")) << run.transcript;
    EXPECT_FALSE(run.Has(Quoted(Msg(MOverwriteText)))) << run.transcript;
    EXPECT_EQ(ReadLocal("out\\song.mp3"), Content(0, player.memories[0].files[0]));
    EXPECT_TRUE(Reload().memories[0].files.empty());
}

class GetFilesCancelled : public GetFiles, public ::testing::WithParamInterface<const char*> {};

TEST_P(GetFilesCancelled, CopiesNothingAndKeepsTheDestination) {
    AddFile(0, "song.mp3", 500);
    HostRun run = Play("open disks\ncursor song.mp3\n" + std::string(GetParam()) + "\nget out move\n");
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 0") << run.transcript;
    EXPECT_FALSE(run.Has("changed DestPath")) << run.transcript;
    EXPECT_EQ(run.transcript.find("PROGRESS ", run.transcript.find("SCRIPT 4")), std::string::npos);
    EXPECT_TRUE(LocalNames("out").empty());
    EXPECT_EQ(Names(Reload(), 0), std::vector<std::string>{"song.mp3"});
}

INSTANTIATE_TEST_SUITE_P(Answers, GetFilesCancelled,
                         ::testing::Values("answer dialog 5 set 2=elsewhere", "answer esc"));

// Three player files, of which a.mp3 and b.mp3 are already in the local
// folder: each row gives the answers to the overwrite question and what
// each local file holds afterwards ('n' the player's file, 'o' the old
// local file, 'k' the old one with the player's beside it as "a (2).mp3",
// '-' nothing).
struct OverwriteCase {
    std::string answers;
    bool move;
    int questions;
    std::string outcome;
    std::string kept;
    std::string result;  // success only when every file went: a skipped or stopped copy is none
};

class GetFilesOverwrite : public GetFiles, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(GetFilesOverwrite, EachAnswerReplacesSkipsOrStops) {
    const OverwriteCase& c = GetParam();
    const char* names[3] = {"a.mp3", "b.mp3", "c.mp3"};
    for (const char* name : names) AddFile(0, name, 3000);
    Write("out\\a.mp3", "old a");
    Write("out\\b.mp3", "old b");
    Player before = player;
    HostRun run = Play("open disks\nselect a.mp3 b.mp3 c.mp3\nanswer dialog 4\n" + c.answers + "get out" + (c.move ? " move" : "") + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "GetFiles"), c.result) << run.transcript;
    EXPECT_EQ(CountQuestions(run, MOverwriteText), c.questions) << run.transcript;
    EXPECT_TRUE(run.Has("SELECTION after GetFiles kept: " + c.kept)) << run.transcript;
    // Stopped or not, the call ends by re-reading the panel.
    size_t asked = run.transcript.rfind(Quoted(Msg(MOverwriteText)));
    size_t refreshed = run.transcript.rfind("CONTROL FCTL_UPDATEPANEL", run.transcript.find("GetFiles panel="));
    EXPECT_TRUE(refreshed != std::string::npos && refreshed > asked) << run.transcript;

    Player after = Reload();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        std::string local = "out\\" + std::string(names[i]);
        char outcome = c.outcome[i];
        std::string kept = "out\\" + std::string(1, names[i][0]) + " (2).mp3";
        if (outcome == 'n') {
            EXPECT_EQ(ReadLocal(local), Content(0, before.memories[0].files[i]));
        } else if (outcome == 'o' || outcome == 'k') {
            EXPECT_EQ(ReadLocal(local), "old " + std::string(1, names[i][0]));
        } else {
            EXPECT_FALSE(LocalExists(local));
        }
        if (outcome == 'k')
            EXPECT_EQ(ReadLocal(kept), Content(0, before.memories[0].files[i]));
        else
            EXPECT_FALSE(LocalExists(kept));
        bool copied = outcome == 'n' || outcome == 'k';
        EXPECT_EQ(OnPlayer(after, 0, names[i]) != nullptr, !(c.move && copied));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GetFilesOverwrite,
    ::testing::Values(OverwriteCase{"answer dialog button 0\nanswer dialog button 2\n", false, 2, "non", "\"b.mp3\"", "-> 0"},
                      OverwriteCase{"answer dialog button 1\n", false, 1, "nnn", "none", "-> 1"},
                      OverwriteCase{"answer dialog button 2\nanswer dialog button 0\n", false, 2, "onn", "\"a.mp3\"", "-> 0"},
                      OverwriteCase{"answer dialog button 3\n", false, 1, "oon", "\"a.mp3\", \"b.mp3\"", "-> 0"},
                      OverwriteCase{"answer dialog button 4\nanswer dialog button 2\n", false, 2, "kon", "\"b.mp3\"", "-> 0"},
                      OverwriteCase{"answer dialog button 5\n", false, 1, "kkn", "none", "-> 1"},
                      OverwriteCase{"answer dialog button 6\n", false, 1, "oo-", "\"a.mp3\", \"b.mp3\", \"c.mp3\"", "-> -1"},
                      OverwriteCase{"answer esc\n", false, 1, "oo-", "\"a.mp3\", \"b.mp3\", \"c.mp3\"", "-> -1"},
                      OverwriteCase{"answer dialog button 0\nanswer dialog button 2\n", true, 2, "non", "\"b.mp3\"", "-> 0"},
                      OverwriteCase{"answer dialog button 3\n", true, 1, "oon", "\"a.mp3\", \"b.mp3\"", "-> 0"},
                      OverwriteCase{"answer dialog button 5\n", true, 1, "kkn", "none", "-> 1"}));

// A local file that cannot be opened for reading counts as absent: nobody
// is asked whether to overwrite it. The copy, fetched aside, cannot take its
// name either: that is told as a local file that cannot be written, nothing
// is copied, the local thing stays as it was and a move keeps the player's
// file. Silent, the failure is not asked about, yet fails the copy.
struct UnopenableCase {
    const char* playerName;  // ANSI
    bool folderInTheWay;     // else a file held open without read sharing
};

class GetFilesUnopenable : public GetFiles, public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(GetFilesUnopenable, CountsAsAbsentAndIsLeftAsItWas) {
    const UnopenableCase& c = GetParam();
    AddFile(0, c.playerName, 4000);
    std::string local = folder + "out\\" + c.playerName;  // this process names files in ANSI
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.folderInTheWay) {
        ASSERT_TRUE(CreateDirectoryA(local.c_str(), nullptr));
    } else {
        Write("out\\" + std::string(c.playerName), "mine");
        held = CreateFileA(local.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    HostRun run = Play("open disks\ncursor 1\nget out move silent\n");
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;

    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 0") << run.transcript;
    EXPECT_FALSE(run.Has(Quoted(Msg(MOverwriteText)))) << run.transcript;
    EXPECT_FALSE(run.Has("help=\"Failure\"")) << run.transcript;
    EXPECT_EQ(LocalNames("out").size(), 1u) << "no second file is left behind";
    if (c.folderInTheWay)
        EXPECT_TRUE(GetFileAttributesA(local.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    else
        EXPECT_EQ(ReadLocal("out\\" + std::string(c.playerName)), "mine");
    EXPECT_EQ(Names(Reload(), 0), std::vector<std::string>{c.playerName});
}

INSTANTIATE_TEST_SUITE_P(Cases, GetFilesUnopenable,
                         ::testing::Values(UnopenableCase{"song.mp3", true}, UnopenableCase{"song.mp3", false},
                                           UnopenableCase{"caf\xe9.mp3", true},
                                           UnopenableCase{"caf\xe9.mp3", false}));

TEST_P(GetFilesOnBoth, ANonAsciiNameArrivesUnderTheNameThePanelShows) {
    AddFile(1, "caf\xe9.mp3", 5000);
    PlayerFile file = player.memories[1].files[0];
    HostRun run = Play("open disks\ncursor 1\nanswer dialog 4\nget out move\n");
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 1") << run.transcript;
    // The panel shows the OEM (437) form, 0x82; the library writes the ANSI
    // bytes, which the host's OEM file functions read as another name.
    EXPECT_TRUE(run.Has("name=\"caf\x82.mp3\"")) << run.transcript;
    EXPECT_EQ(LocalNames("out"), std::vector<std::wstring>{L"caf\u00e9.mp3"});
    EXPECT_EQ(ReadLocal("out\\caf\xe9.mp3"), Content(1, file));
    EXPECT_TRUE(Reload().memories[1].files.empty());
}

// The library writes a non-ASCII name under its ANSI bytes, which the
// host's OEM file functions read as another name; a local file of that
// other name is somebody else's and must not be overwritten: the copy is
// fetched aside and takes its own name.
TEST_F(GetFiles, AFileUnderTheNameTheLibraryWouldWriteIsLeftAlone) {
    AddFile(0, "caf\xe9.mp3", 5000);
    PlayerFile song = player.memories[0].files[0];
    std::wstring other = std::wstring(folder.begin(), folder.end()) + L"out\\caf\u0398.mp3";  // 0xE9 in OEM 437
    HANDLE file = CreateFileW(other.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written;
    WriteFile(file, "mine", 4, &written, nullptr);
    CloseHandle(file);
    HostRun run = Play("open disks\ncursor 1\nanswer dialog 4\nget out move\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 1") << run.transcript;
    std::vector<std::wstring> names = LocalNames("out");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"caf\u00e9.mp3", L"caf\u0398.mp3"}));
    EXPECT_EQ(ReadLocal("out\\caf\xe9.mp3"), Content(0, song));
    file = CreateFileW(other.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    char content[16] = {};
    ReadFile(file, content, sizeof content, &written, nullptr);
    CloseHandle(file);
    EXPECT_EQ(std::string(content, written), "mine");
    // The work folder is cleared through the ANSI functions, which cannot name this file.
    DeleteFileW(other.c_str());
    EXPECT_TRUE(Reload().memories[0].files.empty());
}

// A local file of the copy's name that came while the download ran, or
// while it was retried after a failure, is somebody else's: a failed step
// removes only what the library wrote. The library writes the ANSI bytes
// of a non-ASCII name, which the host's OEM file functions read as another
// name than the local one. Each row: the progress box at which the file
// comes (the first attempt's or the retried one's).
TEST_F(GetFiles, AFailedDownloadRemovesOnlyWhatItWrote) {
    for (int progress : {1, 2}) {
        SCOPED_TRACE("made at progress " + std::to_string(progress));
        player.memories[0].files.clear();
        player.faults.clear();
        AddFile(0, "caf\xe9.mp3", 70000);
        for (int i = 0; i < 2; ++i) {
            PlayerFault fault;
            fault.command = FAULT_DOWNLOAD;
            fault.afterBytes = 40000;
            player.faults.push_back(fault);
        }
        std::wstring mine = std::wstring(folder.begin(), folder.end()) + L"out\\caf\u00e9.mp3";
        DeleteFileW(mine.c_str());
        HostRun run = PlayHeld("open disks\ncursor 1\nanswer dialog 4\nanswer button 0\nanswer button 1\n" + Hold(progress) +
                                   "get out move\n",
                               [&] {
                                   HANDLE file = CreateFileW(mine.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
                                   ASSERT_NE(file, INVALID_HANDLE_VALUE);
                                   DWORD written;
                                   WriteFile(file, "mine", 4, &written, nullptr);
                                   CloseHandle(file);
                               });
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_EQ(CallResult(run, "GetFiles"), "-> 0") << run.transcript;
        EXPECT_EQ(LocalNames("out"), std::vector<std::wstring>{L"caf\u00e9.mp3"}) << run.transcript;
        HANDLE file = CreateFileW(mine.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        char content[16] = {};
        DWORD read = 0;
        ReadFile(file, content, sizeof content, &read, nullptr);
        CloseHandle(file);
        EXPECT_EQ(std::string(content, read), "mine");
        EXPECT_EQ(Names(Reload(), 0), std::vector<std::string>{"caf\xe9.mp3"});
        DeleteFileW(mine.c_str());
    }
}

// The side folder of a download that cannot be removed (here something
// else was put into it during the copy) is named in a warning; the copy
// itself is done.
TEST_F(GetFiles, ASideFolderThatStaysIsNamed) {
    AddFile(0, "song.mp3", 500);
    Write("out\\song.mp3", "old");
    std::string side;
    HostRun run = PlayHeld("open disks\ncursor song.mp3\nanswer dialog 4\nanswer dialog button 0\nanswer button 0\n" + Hold(1) + "get out\n", [&] {
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA((folder + "out\\mpio-*.tmp").c_str(), &data);
        ASSERT_NE(find, INVALID_HANDLE_VALUE);
        FindClose(find);
        side = folder + "out\\" + data.cFileName;
        Write("out\\" + std::string(data.cFileName) + "\\mine.txt", "mine");
    });
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 1") << run.transcript;
    EXPECT_EQ(ReadLocal("out\\song.mp3"), Content(0, player.memories[0].files[0]));
    EXPECT_TRUE(run.InOrder({"MESSAGE ", "help=\"SideFolder\"", Quoted(Msg(MSideFolderLeft)), Quoted(side),
                             "[&Ok] -> 0"}))
        << run.transcript;
    EXPECT_EQ(ReadLocal(side.substr(folder.size()) + "\\mine.txt"), "mine");
}

// A side folder carries a mark: the computer, the process and the time it
// started. The next download into its folder removes it only when the mark
// is this computer's and that process has ended; a folder of another
// computer (a share), of a process that runs, or a user's own folder of
// such a name without a mark, stays with what it holds.
TEST_F(GetFiles, OnlySideFoldersMarkedByAnEndedProcessOfThisComputerAreRemoved) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION ended = {};
    std::string command = "\"" + BinFolder() + "farhost.exe\"";
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &ended));
    WaitForSingleObject(ended.hProcess, 60000);
    auto started = [](HANDLE process) {
        FILETIME created, exited, kernel, user;
        GetProcessTimes(process, &created, &exited, &kernel, &user);
        char text[20];
        snprintf(text, sizeof text, "%08lx%08lx", created.dwHighDateTime, created.dwLowDateTime);
        return std::string(text);
    };
    char computer[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD length = sizeof computer;
    GetComputerNameA(computer, &length);
    std::string goneId = std::to_string(ended.dwProcessId), runningId = std::to_string(GetCurrentProcessId());
    auto mark = [](const std::string& host, const std::string& id, const std::string& start) {
        return "MPIO player side folder\r\n" + host + "\r\n" + id + "\r\n" + start + "\r\n";
    };
    struct Case {
        std::string name;
        std::string mark;  // "" for none
        bool removed;
    } cases[] = {
        {"mpio-" + goneId + "-0.tmp", mark(computer, goneId, started(ended.hProcess)), true},
        {"mpio-" + goneId + "-1.tmp", mark("OTHER-PC", goneId, started(ended.hProcess)), false},
        {"mpio-" + goneId + "-2.tmp", "", false},
        {"mpio-" + runningId + "-0.tmp", mark(computer, runningId, started(GetCurrentProcess())), false},
        // The number now belongs to a process that started later: the marked one has ended.
        {"mpio-" + runningId + "-1.tmp", mark(computer, runningId, "0000000000000001"), true},
        {"mpio-notes.tmp", mark(computer, goneId, started(ended.hProcess)), false},
    };
    for (const Case& c : cases) {
        Write("out\\" + c.name + "\\song.mp3", "a copy, or the user's own file");
        if (!c.mark.empty()) Write("out\\" + c.name + "\\mpio-side.mark", c.mark);
    }
    AddFile(0, "other.mp3", 500);
    HostRun run = Play("open disks\ncursor other.mp3\nanswer dialog 4\nget out\n");
    CloseHandle(ended.hProcess);
    CloseHandle(ended.hThread);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 1") << run.transcript;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LocalExists("out\\" + c.name), !c.removed);
        if (!c.removed) {
            EXPECT_EQ(ReadLocal("out\\" + c.name + "\\song.mp3"), "a copy, or the user's own file");
        }
    }
    EXPECT_TRUE(LocalExists("out\\other.mp3"));
}

// A player name that would reach outside the destination folder, or that
// Windows cannot make a file of as it stands, is not copied: a warning
// names it and says to rename it on the player, with no Retry box that
// could never succeed, and the other files go on. The file that name would
// reach stays as it was.
TEST_P(GetFilesOnBoth, AnUnsafePlayerNameIsNotCopiedAndTheOtherFilesGoOn) {
    const std::vector<std::string> unsafe = {"..\\victim.txt", "sub/victim.txt", "C:victim.txt", "...", ". .", "",
                                             "good.mp3.", "good.mp3 ", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b",
                                             "tab\there", "bell\x07"};
    for (const std::string& name : unsafe) AddFile(0, name, 100);
    AddFile(0, "good.mp3", 100);
    Write("victim.txt", "keep me");
    Write("out\\sub\\victim.txt", "keep me too");
    std::string select = "select";
    for (const std::string& name : unsafe) {
        std::string written;  // a quote inside quotes is written twice
        for (char c : name) written += c == '"' ? std::string(2, c) : std::string(1, c);
        select += " \"" + written + "\"";
    }
    std::string answers;
    for (size_t i = 0; i < unsafe.size(); ++i) answers += "answer button 0\n";
    HostRun run = Play("open disks\n" + select + " good.mp3\nanswer dialog 4\n" + answers + "get out move\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;

    std::vector<std::string> warnings;
    for (const std::string& line : EventLines(run, "MESSAGE "))
        if (line.find(Quoted(Msg(MUnsafeNameTitle))) != std::string::npos) warnings.push_back(line);
    ASSERT_EQ(warnings.size(), unsafe.size()) << run.transcript;
    for (size_t i = 0; i < warnings.size(); ++i) {
        EXPECT_NE(warnings[i].find("buttons=1 | " + Quoted(Msg(MUnsafeNameTitle)) + " | " +
                                   Quoted(MsgWith(MUnsafeName, unsafe[i])) + " | " + Quoted(Msg(MUnsafeNameRename)) +
                                   " | [&Ok] -> 0"),
                  std::string::npos)
            << warnings[i];
    }
    // The files left out were not copied: no success for the host.
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 0");
    EXPECT_FALSE(run.Has("help=\"Failure\" buttons=4")) << run.transcript;
    std::string kept;
    for (const std::string& name : unsafe) kept += (kept.empty() ? "" : ", ") + Quoted(name);
    EXPECT_TRUE(run.Has("SELECTION after GetFiles kept: " + kept + "\n")) << run.transcript;
    EXPECT_EQ(ReadLocal("victim.txt"), "keep me");
    EXPECT_EQ(ReadLocal("out\\sub\\victim.txt"), "keep me too");
    EXPECT_EQ(LocalNames("out"), (std::vector<std::wstring>{L"good.mp3", L"sub"}));
    EXPECT_EQ(Names(Reload(), 0), unsafe);
}

// Player names that Windows takes for one local name meet in the question
// about a file the same copy wrote, whatever FAR's settings or an earlier
// "All". Each row: FAR's checked confirmations, the answer, and what the
// folder holds afterwards ('1' the first file's copy, '2' the second's).
TEST_F(GetFiles, NamesWindowsTakesForOneAreAlwaysAskedAbout) {
    struct Case {
        const char* confirmations;
        int answer;
        const char* first;   // Song.mp3
        const char* second;  // "Song (2).mp3": the kept copy, or nothing
        bool secondOnPlayer;  // then it is the one file not moved, the call no success
    } cases[] = {
        {"none", 0, "2", "", false},  // Overwrite
        {"none", 1, "1", "", true},   // Skip
        {"none", 2, "1", "", true},   // Skip all
        {"none", 3, "1", "2", false}, // Keep both
        {"copy,delete", 4, "1", "2", false},
        {"", 3, "1", "2", false},     // after "All" for an older file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.confirmations) + " " + std::to_string(c.answer));
        player.memories[0].files.clear();
        AddFile(0, "older.mp3", 100);
        PlayerFile first = AddFile(0, "Song.mp3", 1000);
        PlayerFile second = AddFile(0, "song.mp3", 2000);
        Store();
        std::string firstContent = Content(0, first), secondContent = Content(0, second);
        std::string out = "out" + std::to_string(&c - cases);
        Write(out + "\\older.mp3", "old");
        std::string answers = std::string("answer dialog 4\n") + (*c.confirmations ? "" : "answer dialog button 1\n");
        answers += "answer dialog button " + std::to_string(c.answer) + "\n";
        std::string options = *c.confirmations ? std::string("--confirmations ") + c.confirmations : "";
        HostRun run = Play("open disks\nselect older.mp3 Song.mp3 song.mp3\n" + answers + "get " + out + " move\n",
                           true, options);
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
        EXPECT_EQ(CallResult(run, "GetFiles"), c.secondOnPlayer ? "-> 0" : "-> 1") << run.transcript;
        EXPECT_TRUE(run.Has(std::string("SELECTION after GetFiles kept: ") + (c.secondOnPlayer ? "\"song.mp3\"" : "none")))
            << run.transcript;
        EXPECT_EQ(CountQuestions(run, MWrittenHereText, "song.mp3"), 1) << run.transcript;
        EXPECT_TRUE(run.InOrder({"help=\"SameName\" items=13", "{ Overwrite } [ Skip ] [ Skip all ]",
                                 "[ Keep both ] [ Keep both all ] [ Cancel ]"}))
            << run.transcript;
        std::vector<std::wstring> names = {L"older.mp3", L"Song.mp3"};
        if (*c.second) names.insert(names.begin() + 1, L"Song (2).mp3");
        std::vector<std::wstring> listed = LocalNames(out);
        ASSERT_EQ(listed.size(), names.size()) << run.transcript;
        EXPECT_EQ(ReadLocal(out + "\\Song.mp3"), *c.first == '1' ? firstContent : secondContent);
        if (*c.second) {
            EXPECT_EQ(ReadLocal(out + "\\song (2).mp3"), secondContent);
        }
        std::vector<std::string> onPlayer;
        if (c.secondOnPlayer) onPlayer.push_back("song.mp3");
        EXPECT_EQ(Names(Reload(), 0), onPlayer);
    }
}

// A fault in the second of three downloads of a move, with the player
// pulled out or not: the first file is moved, the others stay on the
// player, and no partial copy is left. Only a player still there can be
// re-read, so only then does the panel show which files stay selected.
class GetFilesFault : public GetFiles, public ::testing::WithParamInterface<bool> {};

TEST_P(GetFilesFault, KeepsWhatWasDoneAndLosesNothing) {
    bool unplug = GetParam();
    AddFile(0, "a.mp3", 3000);
    AddFile(0, "b.mp3", 70000);
    AddFile(0, "c.mp3", 3000);
    PlayerFile first = player.memories[0].files[0];
    HostRun run = PlayHeld("open disks\nselect a.mp3 b.mp3 c.mp3\nanswer dialog 4\n" + Hold(1) + "get out move\n",
                           [&] { AppendToPlayer(std::string("fault download 40000") + (unplug ? " unplug" : "")); });
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 0") << run.transcript;
    if (!unplug) {
        EXPECT_TRUE(run.Has("SELECTION after GetFiles kept: \"b.mp3\", \"c.mp3\"")) << run.transcript;
    }
    EXPECT_EQ(ReadLocal("out\\a.mp3"), Content(0, first));
    EXPECT_EQ(LocalNames("out"), std::vector<std::wstring>{L"a.mp3"}) << "no partial b.mp3";
    Player after = Reload();
    EXPECT_EQ(after.unplugged, unplug);
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"b.mp3", "c.mp3"}));
}

INSTANTIATE_TEST_SUITE_P(PlayerPulledOut, GetFilesFault, ::testing::Bool());

TEST_P(GetFilesOnBoth, EscInTheMiddleOfAMoveKeepsTheFileOnThePlayerAndLeavesNoPartialCopy) {
    // 64 KB a second in 8 KB chunks: the second file takes 16 s.
    player.speed = 64 * 1024;
    player.chunk = 8 * 1024;
    AddFile(0, "short.mp3", 4000);
    AddFile(0, "l\xe9ng.mp3", 1 << 20);
    PlayerFile first = player.memories[0].files[0];
    // Boxes 1 and 2 are the short file's copy and erase.
    HostRun run = Play("open disks\nselect short.mp3 l\x82ng.mp3\nanswer dialog 4\nanswer button 0\nesc at progress 4\nget out move\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    // Stopped by the user: an abort, not a failure.
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> -1") << run.transcript;
    EXPECT_TRUE(run.Has("SELECTION after GetFiles kept: \"l\x82ng.mp3\"")) << run.transcript;
    // Neither the name the panel shows nor the library's ANSI form is left.
    EXPECT_EQ(LocalNames("out"), std::vector<std::wstring>{L"short.mp3"});
    EXPECT_EQ(ReadLocal("out\\short.mp3"), Content(0, first));
    EXPECT_EQ(Names(Reload(), 0), std::vector<std::string>{"l\xe9ng.mp3"});
}

TEST_F(GetFiles, ALongPlayerNameIsShownCutAndItsCopyFailsWithoutHarm) {
    std::string name = std::string(PLAYER_NAME_LIMIT - 4, 'n') + ".mp3";
    AddFile(0, name, 100);
    HostRun run = Play("open disks\ncursor 1\nanswer dialog 4\nget out move\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_FALSE(run.Has("FAULT")) << run.transcript;
    std::string text = DialogItemData(run, 1);
    EXPECT_LT(text.size(), 100u) << text;
    EXPECT_NE(text.find("nnn.mp3\\\" to:\""), std::string::npos) << text;
    // The local path would be longer than Windows takes.
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 0") << run.transcript;
    EXPECT_TRUE(LocalNames("out").empty());
    EXPECT_EQ(Names(Reload(), 0), std::vector<std::string>{name});
}

}  // namespace

namespace {

// A single item refused for its name copies nothing: the copy fails, so the
// host never opens a file that is not there (F3, Ctrl+Q, F4 on the item).
TEST_F(GetFiles, ASingleRefusedNameFailsTheCopy) {
    AddFile(0, "..\\victim.txt", 100);
    for (const char* mode : {"", " silent"}) {
        SCOPED_TRACE(mode);
        // Silent, nobody is told: the result alone says it.
        HostRun run = Play(std::string("open disks\ncursor 1\n") + (*mode ? "" : "answer dialog 4\nanswer button 0\n") +
                           "get out" + mode + "\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_EQ(CallResult(run, "GetFiles"), "-> 0") << run.transcript;
    }
}

INSTANTIATE_ON_BOTH_BUILDS(GetFilesOnBoth);

}  // namespace
