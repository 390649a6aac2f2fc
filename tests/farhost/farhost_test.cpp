// The scripted host against the probe plugin: what it hands over, what it
// records, and how it plays the console and other processes.
#include <windows.h>

#include "farhost_run.h"

namespace {

// The probe opens a menu, a dialog and two message boxes, and three answers are queued, so the
// last box finds none and gets Esc. That is recorded but leaves the exit code at 0. The buttonless
// echo boxes in between use up no answer.
TEST_F(FarhostTest, AnswersAreTakenInTheOrderOfTheBoxes) {
    HostRun run = Run(
        "answer menu 3 break 1\n"
        "answer dialog 5 set 2=\"new text\" check 3=1\n"
        "answer button 1\n"
        "open plugins\n");
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    // Break keys have the virtual key in the low word and the control state above it: 0x10026 is
    // VK_UP (0x26) with Ctrl (1 << 16).
    EXPECT_TRUE(run.InOrder({
        "MENU flags=0x2 help=\"Menu\" x=-1 y=-1 max=0 title=\"Probe menu\" bottom=\"bottom\" "
        "breaks=[0x10026,0x10028] items=4 | >\"&First\" | *\"Second\" | --- | \"Third\" -> 3 break=1",
        "\"echo\" | \"menu 3 break 1\"",
        "DITEM 2 type=EDIT x1=5 y1=3 x2=42 y2=3 focus=1 history=\"ProbeHistory\" flags=0x40000 default=0 "
        "data=\"initial\"",
        "[ ] Check me",
        "{ Ok } [ Cancel ]",
        "DIALOG -> 5 set 2=\"new text\" check 3=1",
        "\"echo\" | \"dialog 5 edit=new text check=1\"",
        "MESSAGE flags=0x0 help=\"Question\" buttons=2 | \"Question\" | \"Proceed?\" | [&Yes] [&No] -> 1",
        "\"echo\" | \"message 1\"",
        "MESSAGE flags=0x20001 help=(null) buttons=2 | \"Warning\" | \"Really?\" | [Ok] [Cancel] -> -1 "
        "UNANSWERED (no answer queued; answered Esc)",
        "\"echo\" | \"mb -1\"",
        "OpenPlugin(1, 0) -> INVALID_HANDLE_VALUE (no panel)",
    })) << run.transcript;
}

TEST_F(FarhostTest, AnAnswerOfAnotherKindWaitsForItsBox) {
    // The menu and the dialog come first and are closed with Esc without using up the button
    // answer. The first message box then takes it and returns 0, which is &Yes.
    HostRun run = Run(
        "answer button 0\n"
        "open plugins\n");
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    EXPECT_TRUE(run.InOrder({
        "-> -1 break=-1 UNANSWERED (the next answer is for a message box (line 1: answer button 0); answered Esc)",
        "\"echo\" | \"menu -1 break -1\"",
        "DIALOG -> -1 UNANSWERED",
        "[&Yes] [&No] -> 0",
    })) << run.transcript;
}

// "answer dialog button k" counts the dialog's buttons only: the probe's
// second button is its item 6; a third it does not have.
TEST_F(FarhostTest, ADialogIsClosedByItsKthButton) {
    // The buttons are items 5 and 6, so button 1, counted from zero, closes the dialog as item 6.
    // The first Esc is for the menu and the second for the first message box; without the second,
    // that box would take no answer. Button 2 does not exist, and such a bad answer, unlike a
    // missing one, gives exit code 2.
    HostRun run = Run(
        "answer esc\n"
        "answer dialog button 1 set 2=typed\n"
        "answer esc\n"
        "open plugins\n"
        "answer esc\n"
        "answer dialog button 2\n"
        "open plugins\n");
    EXPECT_EQ(2, run.exitCode) << run.transcript;
    EXPECT_TRUE(run.InOrder({
        "DIALOG -> 6 set 2=\"typed\"",
        "\"echo\" | \"dialog 6 edit=typed check=0\"",
        "DIALOG -> -1 BAD ANSWER (button 2; the dialog has fewer; answered Esc) line 6: answer dialog button 2",
    })) << run.transcript;
}

// The probe compares the whole key code, so the first offer, which has the extra bit 0x80000 (0x52
// for R becomes 0x80052), matches nothing and returns 0. The plain offer triggers the refresh.
// Shift+F6 is refused both times and so falls to the host.
TEST_F(FarhostTest, EveryKeyIsOfferedFirstForPreprocessingThenPlainly) {
    HostRun run = Run(
        "open disks\n"
        "key Ctrl+R\n"
        "key Shift+F6\n");
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    EXPECT_TRUE(run.InOrder({
        "ProcessKey panel=1 key=0x80052 state=0x1 (Ctrl+R, preprocess) -> 0",
        "CONTROL FCTL_UPDATEPANEL handle=active param=set",
        "GetFindData panel=1 -> 1 items=3",
        "CONTROL FCTL_UPDATEPANEL -> 1 keepselection=1",
        "CONTROL FCTL_REDRAWPANEL handle=active param=null",
        "ProcessKey panel=1 key=0x52 state=0x1 (Ctrl+R) -> 1",
        "ProcessKey panel=1 key=0x80075 state=0x4 (Shift+F6, preprocess) -> 0",
        "ProcessKey panel=1 key=0x75 state=0x4 (Shift+F6) -> 0",
        "KEY Shift+F6 left to the host",
    })) << run.transcript;
}

TEST_F(FarhostTest, UserDataComesBackUnchangedAndSelectionIsReadBack) {
    HostRun run = Run(
        "otherdir .\n"
        "open disks\n"
        "list\n"
        "cursor gamma.bin\n"
        "select alpha.txt gamma.bin\n"
        "key F3\n"
        "get out\n"
        "list\n"
        "unselect\n"
        "cursor 0\n"
        "get out\n");
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    // The listing is copied and handed back at once.
    EXPECT_EQ("FreeFindData panel=1 items=3", run.LineAfter("GetFindData panel=1 -> 1 items=3"));
    // The folder variable ends in a separator, which the other concatenations rely on, but a
    // panel's current directory is recorded without one.
    std::string workFolder = AsRecorded(folder.substr(0, folder.size() - 1));
    // Flags of 0x40000005 are the probe's own 0x5 plus the selection bit 0x40000000. GetFiles
    // clears that bit on its first item, alpha.txt, so gamma.bin alone stays selected. With ".."
    // put before the probe's 3 entries the panel has 4 items, and gamma.bin is item 3.
    EXPECT_TRUE(run.InOrder({
        "PITEM 0 name=\"..\" size=0 attr=0x10 flags=0x0 userdata=0x00000000 selected=0 current",
        "PITEM 2 name=\"beta.dat\" size=200 attr=0x2 flags=0x5",
        "\"echo\" | \"panel items=4 current=gamma.bin userdata=ok selected=2/2 first=../none\"",
        "\"echo\" | \"other curdir=" + workFolder + " items=",
        "\"echo\" | \"foreign handle 0\"",
        "\"echo\" | \"get alpha.txt userdata=ok flags=0x40000005\"",
        "\"echo\" | \"get gamma.bin userdata=ok flags=0x40000005\"",
        "\"echo\" | \"dest " + AsRecorded(folder) + "out\"",
        "SELECTION after GetFiles kept: \"gamma.bin\"",
        "PANEL 1 title=\"Probe panel\" format=\"probe\" curdir=\"\" flags=0xc items=4 current=3 selected=1",
        "PITEM 3 name=\"gamma.bin\" size=300 attr=0x20 flags=0x5",
        "selected=1 current\nINFOLINE 0",
        "|>*gamma.bin",
        "GET nothing to copy",
        "live blocks after exit: 0",
    })) << run.transcript;
}

// F3 in the probe's panel reports the other panel's current item. The name is matched without
// regard to case; with no name or with ".." the cursor stands on "..", which is also the third
// item beside the two files.
TEST_F(FarhostTest, TheOtherPanelsCursorStandsOnTheItemNamed) {
    Write("other\\a.m3u", "1");
    Write("other\\b.txt", "2");
    std::string other = AsRecorded(folder) + "other";
    struct Case {
        const char* line;
        const char* current;
    } cases[] = {{"otherdir other B.TXT\n", "b.txt"}, {"otherdir other\n", ".."}, {"otherdir other ..\n", ".."}};
    for (const Case& c : cases) {
        HostRun run = Run(std::string(c.line) + "open disks\nkey F3\n");
        EXPECT_EQ(0, run.exitCode) << run.transcript;
        EXPECT_TRUE(run.Has("\"other curdir=" + other + " items=3 current=" + c.current + "\"")) << run.transcript;
    }
    // A name that is not in the folder is a script error and does not fall back to "..".
    HostRun missing = Run("otherdir other c.txt\n");
    EXPECT_EQ(2, missing.exitCode) << missing.transcript;
}

// The pattern t* takes both the folder tree and two.txt. The leaf inside the folder is not listed
// on its own, so the probe is handed three items.
TEST_F(FarhostTest, PutFilesRunsInTheSourceFolderWithItsFilesAndFolders) {
    Write("src\\one.txt", "12345");
    Write("src\\two.txt", "1");
    Write("src\\tree\\leaf.txt", "1");
    HostRun run = Run(
        "open disks\n"
        "put src one.txt t*\n");
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    // These items come from the disk and not from GetFindData, so they have the selection bit
    // without the probe's 0x5. The probe adds one backslash to a folder's name, which the
    // transcript writes as two. It clears the bit on all items but the last, so two.txt stays
    // selected.
    EXPECT_TRUE(run.InOrder({
        "\"echo\" | \"put cwd=" + AsRecorded(folder) + "src\"",
        "\"echo\" | \"put one.txt size=5 flags=0x40000000\"",
        "\"echo\" | \"put tree\\\\ size=0 flags=0x40000000\"",
        "\"echo\" | \"put two.txt size=1 flags=0x40000000\"",
        "PutFiles panel=1 items=3 move=0 opmode=0x0 source=",
        "SELECTION after PutFiles kept: \"two.txt\"",
    })) << run.transcript;
}

// The other panel is listed once and kept: the plugin's own files show after
// its refresh, or at the next script line.
TEST_F(FarhostTest, TheOtherPanelShowsWhatThePluginMadeThereAfterARefresh) {
    Write("other\\first.txt", "1");
    // F7 creates made.txt and refreshes, so the count is 3 while that call is still running.
    // Shift+F7 creates quiet.txt without a refresh, and the F3 after it is a new script line, so
    // it sees 4. The counts include "..".
    HostRun run = Run(
        "otherdir other\n"
        "open disks\n"
        "key F3\n"
        "key F7\n"
        "key F3\n"
        "key Shift+F7\n"
        "key F3\n");
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    std::string other = AsRecorded(folder) + "other";
    EXPECT_TRUE(run.InOrder({
        "\"echo\" | \"other curdir=" + other + " items=2 ",
        "\"echo\" | \"made made.txt: other items=3 listed=1\"",
        "\"echo\" | \"other curdir=" + other + " items=3 ",
        "\"echo\" | \"other curdir=" + other + " items=4 ",
    })) << run.transcript;
}

// FAR closes a panel the plugin asks to close once the plugin's call has
// returned, and would close it at once on a refresh meanwhile.
TEST_F(FarhostTest, APanelThePluginAsksToCloseClosesAfterTheCall) {
    // Ctrl+W makes the probe ask for the close and then for a refresh within one ProcessKey call.
    // The refresh draws a warning, which leaves the exit code at 0, and ClosePlugin is recorded
    // only after ProcessKey has returned.
    HostRun run = Run("open disks\nkey Ctrl+W\n");
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    EXPECT_TRUE(run.InOrder({
        "\"echo\" | \"close 1\"",
        "HOST WARNING FCTL_UPDATEPANEL on a panel whose close is pending",
        "ProcessKey panel=1 key=0x57 state=0x1 (Ctrl+W) -> 1",
        "ClosePlugin panel=1 handle=",
        "(the plugin asked to close it)",
    })) << run.transcript;
}

// Rows are split at each ';' and at the first two ':' of each part, so a message may hold colons
// but no semicolon.
struct LanguageCase {
    const char* files;  // name:language:message 0 ; ...
    const char* interfaceLanguage;  // the registry's Main, or null for none
    const char* expected;           // message 0 as the transcript quotes it
};

class FarhostLanguageTest : public FarhostTest, public ::testing::WithParamInterface<LanguageCase> {};

// The probe is copied into a folder of its own, beside the language files this row writes. Message
// 0 reaches the transcript through GetPluginInfo, which uses it as the disk menu string.
TEST_P(FarhostLanguageTest, TheLanguageFileIsChosenAsTheHostChoosesIt) {
    const LanguageCase& row = GetParam();
    std::string plugin = folder + "plugin\\probe.dll";
    Write("plugin\\readme.txt", "not a language file");
    ASSERT_TRUE(CopyFileA(ProbePath().c_str(), plugin.c_str(), FALSE));
    std::string files = row.files;
    // For "AEng.lng:English:..." the colons are at 8 and 16, so substr(9, 7) gives English and the
    // message starts at 17. On the last part find returns npos; the substr length is then cut to
    // what is left, and start is set to the size to end the loop.
    for (size_t start = 0; start < files.size();) {
        size_t end = files.find(';', start);
        std::string spec = files.substr(start, end - start);
        size_t first = spec.find(':'), second = spec.find(':', first + 1);
        // The message is written exactly as the row has it, so a row brings its own quotes and can
        // try leading blanks or text after them. "Settings" follows as message 1, the probe's
        // configuration string.
        Write("plugin\\" + spec.substr(0, first),
              ".Language=" + spec.substr(first + 1, second - first - 1) + ",Some description\n\n// 0\n" +
                  spec.substr(second + 1) + "\n\"Settings\"\n");
        start = end == std::string::npos ? files.size() : end + 1;
    }
    std::string key = "Software\\FarhostTests\\" + unique;
    // With null no key is created, yet the host is still given its name, which covers a registry
    // without the setting.
    if (row.interfaceLanguage) {
        HKEY handle;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                                 &handle, nullptr));
        // The size counts the terminating null, which belongs to a REG_SZ value.
        RegSetValueExA(handle, "Main", 0, REG_SZ, (const BYTE*)row.interfaceLanguage,
                       (DWORD)strlen(row.interfaceLanguage) + 1);
        RegCloseKey(handle);
    }
    HostRun run = Run("info\n", "--plugin \"" + plugin + "\" --langkey \"" + key + "\"");
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    EXPECT_TRUE(run.Has(std::string("disks=[") + row.expected + "]")) << run.transcript;
}

// Language names compare without case, as the rUSSIAN row shows. In the escape row the leading
// blanks are skipped and \t becomes a tab, which the transcript writes as \x09. In the last row
// the line ends in d and not in a quote, so nothing is dropped, and the // is part of the message.
INSTANTIATE_TEST_SUITE_P(
    Rows, FarhostLanguageTest,
    ::testing::Values(
        LanguageCase{"AEng.lng:English:\"Hello\";BRus.lng:Russian:\"Privet\"", "Russian", "\"Privet\""},
        LanguageCase{"AEng.lng:English:\"Hello\";BRus.lng:Russian:\"Privet\"", "rUSSIAN", "\"Privet\""},
        LanguageCase{"AEng.lng:English:\"Hello\";BRus.lng:Russian:\"Privet\"", nullptr, "\"Hello\""},
        // No file for the interface language: English, else the last file listed.
        LanguageCase{"ZEng.lng:English:\"Hello\";BRus.lng:Russian:\"Privet\"", "German", "\"Hello\""},
        LanguageCase{"ADeu.lng:German:\"Hallo\";BRus.lng:Russian:\"Privet\"", "French", "\"Privet\""},
        // Escapes undone, doubled quotes halved, the closing quote dropped.
        LanguageCase{"AEng.lng:English:  \"Tab\\there \"\"q\"\"\"", nullptr, "\"Tab\\x09here \\\"q\\\"\""},
        LanguageCase{"AEng.lng:English:\"a \"b\" c\" // d", nullptr, "\"a \\\"b\\\" c\\\" // d\""}));

TEST_F(FarhostTest, AMessageIdOutOfRangeIsAHostWarningAndEmpty) {
    // The answer is for the Save? box, as the echo box before it takes none. Button 0 is Yes, for
    // which Configure returns 1.
    HostRun run = Run(
        "answer button 0\n"
        "configure\n");
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    EXPECT_TRUE(run.InOrder({
        "HOST WARNING GetMsg: message 999 not found in ProbeEng.lng (3 messages)",
        "MESSAGE flags=0x40000 help=\"Config\" buttons=2 | \"Probe settings\" | \"Save?\" | [Yes] [No] -> 0",
        "Configure(0) -> 1",
    })) << run.transcript;
}

// What AdvControl tells of the host: its version and FAR's Confirmations
// settings, as the command line sets them.
struct SettingsCase {
    const char* options;
    const char* echoed;
};

class FarhostSettingsTest : public FarhostTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(FarhostSettingsTest, AdvControlAnswersTheVersionAndTheConfirmations) {
    HostRun run = Run("answer button 1\nconfigure\n", GetParam().options);
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    EXPECT_TRUE(run.Has(std::string("| \"echo\" | \"") + GetParam().echoed + "\"")) << run.transcript;
}

// The version is packed as build in the high word, then major, then minor: 1.70.591 gives 0x024f
// (591), 0x01 and 0x46 (70). Each confirmation is one bit of ten. Copy and delete give 0x009 and
// the eight names of the last row 0x3f6, which together make the full 0x3ff.
INSTANTIATE_TEST_SUITE_P(
    Rows, FarhostSettingsTest,
    ::testing::Values(SettingsCase{"", "far 0x08260146 confirmations 0x3ff"},
                      SettingsCase{"--far-version 1.70.591 --confirmations none",
                                   "far 0x024f0146 confirmations 0x000"},
                      SettingsCase{"--far-version 1.75.2437 --confirmations Copy,delete",
                                   "far 0x0985014b confirmations 0x009"},
                      SettingsCase{"--confirmations move,drag,folders,interrupt,disconnect,reload,history,exit",
                                   "far 0x08260146 confirmations 0x3f6"}));

struct ConsoleCase {
    const char* trigger;
    const char* seen;  // what the probe's progress thread reports
    // What GetFiles returns: -1 once a press of Esc was seen, otherwise 1.
    int getResult;
};

class FarhostConsoleTest : public FarhostTest, public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(FarhostConsoleTest, KeysWrittenAtTheKthProgressBoxReachTheConsoleInput) {
    const ConsoleCase& row = GetParam();
    HostRun run = Run(std::string("open disks\ncursor alpha.txt\n") + row.trigger + "\nget out\n");
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    EXPECT_TRUE(run.Has(std::string("\"echo\" | \"progress ") + row.seen + "\"")) << run.transcript;
    EXPECT_TRUE(run.Has("dest=\"" + AsRecorded(folder) + "out\" -> " + std::to_string(row.getResult) + " t=")) << run.transcript;
}

// Esc written at box 3 is polled after that box, so the thread stops with boxes=3, having seen one
// press and one release. A release alone is counted but stops nothing, so all 6 boxes are drawn.
INSTANTIATE_TEST_SUITE_P(
    Rows, FarhostConsoleTest,
    ::testing::Values(ConsoleCase{"esc at progress 3", "boxes=3 esc=1/1 a=0", -1},
                      ConsoleCase{"keyup esc at progress 2", "boxes=6 esc=0/1 a=0", 1},
                      ConsoleCase{"press A at progress 2", "boxes=6 esc=0/0 a=1", 1}));

// The trigger fires once, in the first get, which ends with -1 after box 2. The second get counts
// from 1 again and draws all 6 boxes, so neither the count nor the key carries over.
TEST_F(FarhostTest, ProgressBoxesAreCountedAndTimedPerOperation) {
    HostRun run = Run(
        "open disks\n"
        "cursor alpha.txt\n"
        "esc at progress 2\n"
        "get out\n"
        "get out\n");
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    EXPECT_TRUE(run.InOrder({
        "SCRIPT 4: get out",
        "PROGRESS 1 t=",
        "flags=0x0 help=(null) | \"Copying\" | \"box 1\" thread=other",
        "PROGRESS 2 t=",
        "CONSOLE INPUT Esc down+up at progress 2",
        "-> -1 t=",
        "SCRIPT 5: get out",
        "PROGRESS 1 t=",
        "PROGRESS 6 t=",
        "-> 1 t=",
    })) << run.transcript;
}

TEST_F(FarhostTest, TwoHostsMeetOnNamedEventsDuringAnOperation) {
    // Other processes can see these event names, so the unique prefix keeps overlapping test runs
    // apart.
    std::string middle = unique + "_middle", answered = unique + "_answered", done = unique + "_done";
    // The signal stands before the wait at the same box. The second host answers only after that
    // signal, so with the two swapped each would wait for the other. Box 3 can appear only once
    // the answer has come.
    PROCESS_INFORMATION first = Start("first",
                                      "open disks\n"
                                      "cursor alpha.txt\n"
                                      "signal " + middle + " at progress 2\n"
                                      "wait " + answered + " at progress 2\n"
                                      "get out\n"
                                      "signal " + done + "\n");
    PROCESS_INFORMATION second = Start("second",
                                       "wait " + middle + "\n"
                                       "signal " + answered + "\n"
                                       "wait " + done + "\n");
    // Both processes run before either is waited for, as neither script can reach its end without
    // the other.
    HostRun firstRun = Finish("first", first), secondRun = Finish("second", second);
    EXPECT_EQ(0, firstRun.exitCode) << firstRun.transcript;
    EXPECT_EQ(0, secondRun.exitCode) << secondRun.transcript;
    EXPECT_TRUE(firstRun.InOrder({"PROGRESS 2 t=", "SIGNAL " + middle + " at progress 2",
                                  "WAIT " + answered + " at progress 2 -> signalled", "PROGRESS 3 t="}))
        << firstRun.transcript;
    EXPECT_TRUE(secondRun.InOrder({"WAIT " + middle + " -> signalled", "SIGNAL " + answered,
                                   "WAIT " + done + " -> signalled"}))
        << secondRun.transcript;
}

// The rows give the codes these meanings: 0 for a run that went as scripted, 1 when the host
// cannot start with its plugin or options, 2 when the scenario fails, 3 when the plugin breaks its
// contract.
struct ExitCase {
    const char* scenario;
    const char* options;
    int exitCode;
    const char* recorded;
};

class FarhostExitTest : public FarhostTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(FarhostExitTest, TheExitCodeSaysWhoFailed) {
    const ExitCase& row = GetParam();
    HostRun run = Run(row.scenario, row.options);
    EXPECT_EQ(row.exitCode, run.exitCode) << run.transcript;
    EXPECT_TRUE(run.Has(row.recorded)) << run.transcript;
}

// "open 6" and "open 5" reach the probe's two deliberate failures, the null handle and the crash.
// The 9 boxes are the thread's 6 plus the 3 echo boxes of GetFiles (progress, get, dest), which
// count as progress because they have no buttons either. A build of 99999 does not fit the 16 bits
// the version has for it.
INSTANTIATE_TEST_SUITE_P(
    Rows, FarhostExitTest,
    ::testing::Values(
        ExitCase{"open disks\nclose\n", "", 0, "live blocks after exit: 0"},
        ExitCase{"open 6\n", "", 3, "OpenPlugin(6, 0) -> 0 t=0ms FAULT: 0 is no handle"},
        ExitCase{"open 5\n", "", 3, "FAULT exception 0xc0000005 during OpenPlugin at "},
        ExitCase{"info\n", "--plugin kernel32.dll", 1, "does not export SetStartupInfo"},
        ExitCase{"info\n", "--plugin missing.dll", 1, "cannot load the plugin missing.dll"},
        ExitCase{"info\nfrobnicate 3\n", "", 2, "line 2: unknown command 'frobnicate': frobnicate 3"},
        ExitCase{"open disks\ncursor nothing.txt\n", "", 2, "no item \"nothing.txt\" in the panel"},
        ExitCase{"answer esc\ninfo\n", "", 2, "UNUSED ANSWER line 1: answer esc"},
        ExitCase{"answer menu 2\nopen plugins\n", "", 2, "BAD ANSWER (line 2 is a separator; answered Esc)"},
        ExitCase{"open disks\nesc at progress 20\ncursor alpha.txt\nget out\n", "", 2,
                 "TRIGGER NOT FIRED (9 progress boxes drawn) line 2: esc at progress 20"},
        ExitCase{"wait nobody_signals_this 100\n", "", 2, "SCRIPT ERROR line 1: no signal within 100 ms"},
        // Bad settings stop the host before anything runs.
        ExitCase{"info\n", "--far-version 1.70", 1, ""},
        ExitCase{"info\n", "--far-version 1.70.99999", 1, ""},
        ExitCase{"info\n", "--confirmations copy,paste", 1, ""},
        ExitCase{"info\n", "--confirmations copy,", 1, ""}));

}  // namespace
