// What only the FAR 3 build does: names beyond the OEM code page shown and
// copied exactly, names beyond the ANSI code page refused, FAR 3's own
// settings store and configuration, the panel's start and the taskbar.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "far3/guids.h"
#include "host/messages.h"
#include "player_fixture.h"
#include "tests/support/guid_text.h"
#include "transcript_text.h"

namespace {

class Far3Build : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        build = Build::Far3;
        // The names below are spelt for these pages, as wine sets them up here.
        ASSERT_EQ(GetACP(), 1252u);
        ASSERT_EQ(GetOEMCP(), 437u);
    }

    std::wstring WideFolder() { return std::wstring(folder.begin(), folder.end()); }

    void WriteWide(const std::wstring& relative, const std::string& content) {
        HANDLE file = CreateFileW((WideFolder() + relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        CloseHandle(file);
    }

    std::string ReadWide(const std::wstring& relative) {
        HANDLE file = CreateFileW((WideFolder() + relative).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return "<missing>";
        std::string content(GetFileSize(file, nullptr), '\0');
        DWORD read = 0;
        ReadFile(file, &content[0], static_cast<DWORD>(content.size()), &read, nullptr);
        CloseHandle(file);
        return content;
    }
};

// "Café – naïve.mp3": é and ï are in both pages, the dash only in the ANSI one.
const char CAFE_ANSI[] = "Caf\xE9 \x96 na\xEFve.mp3";
const wchar_t CAFE_WIDE[] = L"Caf\u00e9 \u2013 na\u00efve.mp3";
// As the host's script and record spell it: OEM bytes, \u for the dash.
const char CAFE_SCRIPT[] = "Caf\x82 \\u2013 na\x8bve.mp3";

TEST_F(Far3Build, ANameBeyondTheOemPageIsListedAndCopiedFromThePlayerExactly) {
    PlayerFile& song = AddFile(0, CAFE_ANSI, 3000);
    PlayerFile copy = song;
    CreateDirectoryA((folder + "out").c_str(), nullptr);
    HostRun run = Play(std::string("open disks\nlist\ncursor \"") + CAFE_SCRIPT + "\"\nanswer dialog 4\nget out\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has("PITEM 1 name=\"" + AsRecorded(CAFE_SCRIPT) + "\"")) << run.transcript;
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 1") << run.transcript;
    EXPECT_EQ(ReadWide(std::wstring(L"out\\") + CAFE_WIDE), Content(0, copy));
}

TEST_F(Far3Build, ALocalNameBeyondTheOemPageIsStoredOnThePlayerExactly) {
    CreateDirectoryA((folder + "in").c_str(), nullptr);
    WriteWide(std::wstring(L"in\\") + CAFE_WIDE, std::string(2500, 'c'));
    HostRun run = Play(std::string("open disks\notherdir in\nput in \"") + CAFE_SCRIPT + "\"\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 1") << run.transcript;
    Player after = Reload();
    ASSERT_EQ(Names(after, 0), std::vector<std::string>{CAFE_ANSI});
    EXPECT_EQ(Content(0, after.memories[0].files[0]), std::string(2500, 'c'));
}

// A file name the ANSI page cannot hold would be stored with a stand-in:
// the put stores nothing, names the file exactly, as the host shows it,
// and keeps it selected; the other file of the put is not stored either.
struct UnheldCase {
    const char* title;
    const wchar_t* fileName;
    const char* scriptFile;
};

class Far3Unheld : public Far3Build, public ::testing::WithParamInterface<UnheldCase> {};

TEST_P(Far3Unheld, IsRefusedBeforeAnythingIsStored) {
    const UnheldCase& c = GetParam();
    CreateDirectoryA((folder + "in").c_str(), nullptr);
    WriteWide(std::wstring(L"in\\") + c.fileName, "unheld");
    WriteWide(L"in\\plain.mp3", "plain");
    AddFile(0, "old.mp3", 100);
    HostRun run = Play(std::string("open disks\nanswer button 0\nput in \"") + c.scriptFile + "\" plain.mp3\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
    EXPECT_TRUE(run.InOrder({"MESSAGE ", Quoted(Msg(MCopyTitle)), Quoted(Msg(MNameNotHeld)), Quoted(c.scriptFile),
                             Quoted(Msg(MCodePageOnly))}))
        << run.transcript;
    EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
    EXPECT_FALSE(run.Has("?.mp3")) << run.transcript;
    EXPECT_EQ(Names(Reload(), 0), std::vector<std::string>{"old.mp3"});
    EXPECT_FALSE(run.Has("SELECTION after PutFiles kept: none")) << run.transcript;
}

INSTANTIATE_TEST_SUITE_P(
    Names, Far3Unheld,
    ::testing::Values(UnheldCase{"CyrillicFile", L"\u041f\u0435\u0441\u043d\u044f.mp3",
                                 "\\u041f\\u0435\\u0441\\u043d\\u044f.mp3"},
                      UnheldCase{"CjkFile", L"\u6b4c.mp3", "\\u6b4c.mp3"},
                      // A box glyph is no character of the page, and never a
                      // control byte; the host's record shows it as its OEM byte.
                      UnheldCase{"BoxLine", L"a \u2502 b.mp3", "a \xB3 b.mp3"}),
    [](const ::testing::TestParamInfo<UnheldCase>& info) { return std::string(info.param.title); });

// A name inside a folder counts the same: the put names the file below the
// source folder, exactly, and stores nothing of the folder or the other file.
TEST_F(Far3Build, AFolderWithANameBeyondTheAnsiPageInsideIsRefused) {
    CreateDirectoryA((folder + "in").c_str(), nullptr);
    CreateDirectoryA((folder + "in\\album").c_str(), nullptr);
    CreateDirectoryA((folder + "in\\album\\disc 2").c_str(), nullptr);
    Write("in\\album\\1 first.mp3", "first");
    WriteWide(L"in\\album\\disc 2\\\u6b4c 2.mp3", "song");
    Write("in\\single.mp3", "single");
    HostRun run = Play("open disks\nanswer button 0\nput in single.mp3 album\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
    EXPECT_TRUE(run.InOrder({Quoted(Msg(MNameNotHeld)), Quoted("album\\disc 2\\\\u6b4c 2.mp3")})) << run.transcript;
    EXPECT_TRUE(Names(Reload(), 0).empty());
}

// The player stores file names only: the folders around them may have any
// name, and local paths beyond the ANSI page work both ways, copied and
// moved (the device library is handed a form of the path it can take).
struct UnheldFolderCase {
    const char* title;
    bool move;
};

class Far3UnheldFolder : public Far3Build, public ::testing::WithParamInterface<UnheldFolderCase> {};

// "Песни": an album folder whose files' names the page holds.
const wchar_t SONGS_WIDE[] = L"\u041f\u0435\u0441\u043d\u0438";
const char SONGS_SCRIPT[] = "\\u041f\\u0435\\u0441\\u043d\\u0438";
// "Папка".
const wchar_t FOLDER_WIDE[] = L"\u041f\u0430\u043f\u043a\u0430";
const char FOLDER_SCRIPT[] = "\\u041f\\u0430\\u043f\\u043a\\u0430";

TEST_P(Far3UnheldFolder, UploadsFromIt) {
    const UnheldFolderCase& c = GetParam();
    CreateDirectoryW((WideFolder() + SONGS_WIDE).c_str(), nullptr);
    WriteWide(std::wstring(SONGS_WIDE) + L"\\01 One.mp3", std::string(1500, '1'));
    WriteWide(std::wstring(SONGS_WIDE) + L"\\02 Two.mp3", std::string(2500, '2'));
    HostRun run = Play(std::string("open disks\nput . \"") + SONGS_SCRIPT + "\"" + (c.move ? " move" : "") + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 1") << run.transcript;
    Player after = Reload();
    ASSERT_EQ(Names(after, 0), (std::vector<std::string>{"01 One.mp3", "02 Two.mp3"}));
    EXPECT_EQ(Content(0, after.memories[0].files[0]), std::string(1500, '1'));
    EXPECT_EQ(Content(0, after.memories[0].files[1]), std::string(2500, '2'));
    EXPECT_EQ(GetFileAttributesW((WideFolder() + SONGS_WIDE).c_str()) == INVALID_FILE_ATTRIBUTES, c.move);
    EXPECT_FALSE(run.Has("mpio-")) << run.transcript;
}

TEST_P(Far3UnheldFolder, DownloadsIntoIt) {
    const UnheldFolderCase& c = GetParam();
    PlayerFile copy = AddFile(0, "song.mp3", 3000);
    AddFile(0, "Caf\xE9.mp3", 2000);
    CreateDirectoryW((WideFolder() + FOLDER_WIDE).c_str(), nullptr);
    HostRun run = Play(std::string("open disks\nselect song.mp3 \"Caf\x82.mp3\"\nanswer dialog 4\nget ") +
                       FOLDER_SCRIPT + (c.move ? " move" : "") + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 1") << run.transcript;
    EXPECT_EQ(ReadWide(std::wstring(FOLDER_WIDE) + L"\\song.mp3"), Content(0, copy));
    EXPECT_EQ(ReadWide(std::wstring(FOLDER_WIDE) + L"\\Caf\u00e9.mp3").size(), 2000u);
    EXPECT_EQ(Names(Reload(), 0).empty(), c.move);
    // Nothing is left aside, in the folder or elsewhere.
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((WideFolder() + FOLDER_WIDE + L"\\*").c_str(), &data);
    int entries = 0;
    if (find != INVALID_HANDLE_VALUE) {
        do ++entries;
        while (FindNextFileW(find, &data));
        FindClose(find);
    }
    EXPECT_EQ(entries, 4);  // ".", "..", the two files
}

INSTANTIATE_TEST_SUITE_P(Ways, Far3UnheldFolder,
                         ::testing::Values(UnheldFolderCase{"Copy", false}, UnheldFolderCase{"Move", true}),
                         [](const ::testing::TestParamInfo<UnheldFolderCase>& info) {
                             return std::string(info.param.title);
                         });

// A destination is as long as FAR lets it be in characters, whatever its
// length in the plugin's own text: 120 Cyrillic letters take 240 bytes.
// One beyond the system's path limit is told, never dropped in silence.
struct LongDestinationCase {
    const char* title;
    int letters;  // of each of the two nested folder names
    int folders;
    bool copied;
};

class Far3LongDestination : public Far3Build, public ::testing::WithParamInterface<LongDestinationCase> {};

TEST_P(Far3LongDestination, IsTakenWhileTheSystemTakesItAndToldOtherwise) {
    const LongDestinationCase& c = GetParam();
    PlayerFile song = AddFile(0, "song.mp3", 3000);
    std::wstring name(c.letters, L'\u0436');
    std::string scriptName;
    for (int i = 0; i < c.letters; ++i) scriptName += "\\u0436";
    std::wstring wide;
    std::string script;
    for (int i = 0; i < c.folders; ++i) {
        wide += (i ? L"\\" : L"") + name;
        script += (i ? "\\" : "") + scriptName;
    }
    std::string refusal = c.copied ? "" : "answer button 0\n";
    HostRun run = Play("open disks\ncursor song.mp3\nanswer dialog 4\n" + refusal + "get \"" + script + "\"\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "GetFiles"), c.copied ? "-> 1" : "-> 0") << run.transcript;
    if (c.copied) {
        EXPECT_EQ(ReadWide(wide + L"\\song.mp3"), Content(0, song));
    }
    EXPECT_EQ(run.Has("help=\"CopyDestination\""), !c.copied) << run.transcript;
    EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
}

INSTANTIATE_TEST_SUITE_P(Lengths, Far3LongDestination,
                         ::testing::Values(LongDestinationCase{"LongerThanTheLimitInBytes", 120, 1, true},
                                           LongDestinationCase{"LongerThanTheSystemsLimit", 140, 2, false}),
                         [](const ::testing::TestParamInfo<LongDestinationCase>& info) {
                             return std::string(info.param.title);
                         });

// The source folder the host names is where the files are: not the current
// directory, not the other panel's folder.
TEST_F(Far3Build, PutFilesTakesTheFilesFromTheSourceFolderTheHostNames) {
    CreateDirectoryA((folder + "in").c_str(), nullptr);
    CreateDirectoryA((folder + "elsewhere").c_str(), nullptr);
    Write("in\\song.mp3", std::string(700, 'i'));
    Write("elsewhere\\song.mp3", std::string(900, 'e'));
    HostRun run = Play("open disks\notherdir elsewhere\nput in song.mp3\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    Player after = Reload();
    ASSERT_EQ(Names(after, 0), std::vector<std::string>{"song.mp3"});
    EXPECT_EQ(Content(0, after.memories[0].files[0]), std::string(700, 'i'));
}

// The panel starts unsorted, in the player's playing order, with the host's
// filter and sort groups off and highlighting on.
TEST_F(Far3Build, ThePanelStartsInThePlayingOrderWithTheFlagsFar3Reads) {
    AddFile(0, "b.mp3", 100);
    AddFile(0, "a.mp3", 100);
    HostRun run = Play("open disks\nlist\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    // OPIF_DISABLEFILTER 0x1, OPIF_DISABLESORTGROUPS 0x2, OPIF_ADDDOTS 0x8; SM_UNSORTED 1.
    EXPECT_TRUE(run.Has("GetOpenPanelInfoW panel=1 flags=0xb ")) << run.transcript;
    EXPECT_TRUE(run.Has(" sort=1")) << run.transcript;
    EXPECT_TRUE(run.InOrder({"PITEM 1 name=\"b.mp3\"", "PITEM 2 name=\"a.mp3\""})) << run.transcript;
}

// FAR 3 gives the disks menu line its hotkey itself: the dialog asks for the
// two menus only, and the choice lands in FAR 3's settings store, where the
// next start finds it.
TEST_F(Far3Build, TheConfigurationKeepsTheMenusInTheHostsSettingsStore) {
    HostRun run = Play("answer dialog 4 check 1=0\nconfigure\ninfo\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.InOrder({"DITEM 1 type=CHECKBOX", Quoted(Msg(MConfigDisksMenu)), "DITEM 2 type=CHECKBOX",
                             Quoted(Msg(MConfigPluginsMenu)), "DITEM 4 type=BUTTON"}))
        << run.transcript;
    EXPECT_FALSE(run.Has(Quoted(Msg(MConfigHotkey)))) << run.transcript;
    EXPECT_TRUE(run.Has("ConfigureW({21bd13bc-95f8-4590-ad17-2e12840faa03}) -> 1")) << run.transcript;
    std::vector<std::string> info = EventLines(run, "GetPluginInfoW ");
    ASSERT_EQ(info.size(), 2u) << run.transcript;
    EXPECT_NE(info[1].find("disks=[] plugins=["), std::string::npos) << info[1];
    DWORD value = 1;
    ASSERT_TRUE(GetSetting("AddToDisksMenu", value));
    EXPECT_EQ(value, 0u);

    run = Play("info\n");
    info = EventLines(run, "GetPluginInfoW ");
    ASSERT_FALSE(info.empty()) << run.transcript;
    EXPECT_NE(info[0].find("disks=[] plugins=["), std::string::npos) << info[0];
}

// FAR 3's own Confirmations settings decide the overwrite question.
TEST_F(Far3Build, FarsConfirmationsSettingDecidesTheOverwriteQuestion) {
    AddFile(0, "song.mp3", 500);
    Write("out\\song.mp3", "old");
    for (bool asked : {true, false}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        HostRun run = Play("open disks\ncursor song.mp3\nanswer dialog 4\nanswer dialog button 0\nget out\n", true,
                           asked ? "" : "--confirmations delete");
        EXPECT_TRUE(run.Has(std::string("SETTINGS get FarGuid root=16 \"Copy\" -> ") + (asked ? "1" : "0")))
            << run.transcript;
        EXPECT_EQ(run.Has(Quoted(Msg(MOverwriteText))), asked) << run.transcript;
        EXPECT_EQ(ReadLocal("out\\song.mp3"), Content(0, player.memories[0].files[0]));
        Write("out\\song.mp3", "old");
    }
}

// The taskbar button shows the same figure as the console title during a
// copy, a format and an arranging, and nothing once each is over.
struct TaskbarCase {
    const char* title;
    const char* scenario;
    const char* figure;  // a value the taskbar showed
};

class Far3Taskbar : public Far3Build, public ::testing::WithParamInterface<TaskbarCase> {};

TEST_P(Far3Taskbar, ShowsTheProgressAndIsClearedAtTheEnd) {
    const TaskbarCase& c = GetParam();
    player.memories[1].absent = true;
    player.memories[0].capacity = 1 << 20;
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) AddFile(0, name, 40000);
    CreateDirectoryA((folder + "out").c_str(), nullptr);
    HostRun run = Play(c.scenario);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.InOrder({"ADVCONTROL ACTL_SETPROGRESSSTATE TBPS_NORMAL", std::string("ACTL_SETPROGRESSVALUE ") + c.figure,
                             "ADVCONTROL ACTL_SETPROGRESSSTATE TBPS_NOPROGRESS"}))
        << run.transcript;
    EXPECT_TRUE(run.Has("taskbar at exit: TBPS_NOPROGRESS")) << run.transcript;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Far3Taskbar,
    ::testing::Values(TaskbarCase{"Copy", "open disks\nselect a.mp3 b.mp3 c.mp3\nanswer dialog 4\nget out\n", "120000/120000"},
                      TaskbarCase{"Format", "answer menu 4\nanswer button 1\nopen plugins\n", "1048576/1048576"},
                      // The order menu, F2, "by name, reversed", then Esc.
                      TaskbarCase{"Arrange", "answer menu 1\nanswer menu 0 break 4\nanswer menu 1\nanswer esc\nopen plugins\n",
                                  "0/"}),
    [](const ::testing::TestParamInfo<TaskbarCase>& info) { return std::string(info.param.title); });

// A failure box turns the button to the error state while it is up; Retry
// goes on in the normal state.
TEST_F(Far3Build, AFailureBoxShowsTheErrorStateWhileItIsUp) {
    player.memories[1].absent = true;
    AddFile(0, "song.mp3", 5000);
    player.faults = {{FAULT_DOWNLOAD, 1200, false, true}};
    CreateDirectoryA((folder + "out").c_str(), nullptr);
    HostRun run = Play("open disks\ncursor song.mp3\nanswer dialog 4\nanswer button 0\nget out\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 1") << run.transcript;
    EXPECT_TRUE(run.InOrder({"ACTL_SETPROGRESSSTATE TBPS_NORMAL", "ACTL_SETPROGRESSSTATE TBPS_ERROR",
                             "help=\"Failure\"", "ACTL_SETPROGRESSSTATE TBPS_NORMAL", "ACTL_SETPROGRESSVALUE 5000/5000",
                             "ACTL_SETPROGRESSSTATE TBPS_NOPROGRESS", "GetFilesW panel=1"}))
        << run.transcript;
}

// Each kind of box has a GUID of its own, the same for the same box every
// time; the plugin and its menu lines have theirs.
TEST_F(Far3Build, BoxesAndMenuLinesCarryFixedGuids) {
    AddFile(0, "song.mp3", 500);
    HostRun run = Play("open disks\ncursor song.mp3\nanswer esc\nget out\nanswer esc\nget out\n"
                       "answer esc\ndelete\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has("guid={21bd13bc-95f8-4590-ad17-2e12840faae9}")) << run.transcript;
    EXPECT_TRUE(run.Has("disks=[\"" + AsRecorded(Msg(MPluginTitle)) + "\" {21bd13bc-95f8-4590-ad17-2e12840faa01}]"))
        << run.transcript;
    auto guid = [](const std::string& line) { return line.substr(line.find('{'), 38); };
    std::vector<std::string> dialogs = EventLines(run, "ID Dialog {");
    ASSERT_EQ(dialogs.size(), 2u) << run.transcript;
    EXPECT_EQ(guid(dialogs[0]), guid(dialogs[1]));
    std::vector<std::string> messages = EventLines(run, "ID Message {");
    ASSERT_FALSE(messages.empty()) << run.transcript;
    EXPECT_NE(guid(messages.back()), guid(dialogs[0]));
    EXPECT_FALSE(run.Has("ID Message (null)") || run.Has("ID Menu (null)") || run.Has("ID Dialog (null)"));
}

// The GUID FAR 3 was handed for each box of the help topic, in the order
// the boxes came: the "ID" line the host records before each box.
std::vector<std::string> GuidsOfBoxes(const HostRun& run, const std::string& topic) {
    std::vector<std::string> guids;
    std::istringstream lines(run.transcript);
    std::string id;
    for (std::string line; std::getline(lines, line);) {
        size_t at = line.find("ID ");
        if (at != std::string::npos && line.find('{', at) != std::string::npos)
            id = line.substr(line.find('{', at), 38);
        else if (line.find("help=\"" + topic + "\"") != std::string::npos && !id.empty()) {
            guids.push_back(id);
            id.clear();
        }
    }
    return guids;
}

std::string GuidOf(BoxKind kind) { return GuidText(BoxGuid(kind)); }

// Boxes of one help topic are told apart by what they are for: the failure
// question of a copy is not that of a delete. The same box has its GUID
// each time it comes.
TEST_F(Far3Build, EachKindOfBoxHasItsOwnGuidWhateverItsHelpTopic) {
    AddFile(0, "song.mp3", 500);
    player.faults = {{FAULT_DOWNLOAD, 100, false}, {FAULT_DOWNLOAD, 100, false}, {FAULT_ERASE, 0, false}};
    CreateDirectoryA((folder + "out").c_str(), nullptr);
    HostRun run = Play("open disks\ncursor song.mp3\n"
                       "answer dialog 4\nanswer button 1\nget out\n"
                       "answer dialog 4\nanswer button 1\nget out\n"
                       "answer button 0\nanswer button 1\ndelete\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(GuidsOfBoxes(run, "Failure"),
              (std::vector<std::string>{GuidOf(BOX_KIND_GET_FAILURE), GuidOf(BOX_KIND_GET_FAILURE),
                                        GuidOf(BOX_KIND_DELETE_FAILURE)}))
        << run.transcript;
    EXPECT_EQ(GuidsOfBoxes(run, "CopyDialog"),
              (std::vector<std::string>{GuidOf(BOX_KIND_COPY_DIALOG), GuidOf(BOX_KIND_COPY_DIALOG)}))
        << run.transcript;
    EXPECT_EQ(GuidsOfBoxes(run, "Delete"), (std::vector<std::string>{GuidOf(BOX_KIND_DELETE_QUESTION)}))
        << run.transcript;
}

}  // namespace
