// The scripted host's FAR 3 mode against the FAR 3 probe: the W exports
// and their records, the services with GUIDs, wide names beyond the OEM
// code page, the taskbar, the settings store, and the same pictures as
// the FAR 1.70 mode draws for the same scenario.
#include <windows.h>

#include <fstream>
#include <vector>

#include "farhost_run.h"

namespace {

// Options for a run in FAR 3 mode on the probe. The path is quoted because it may hold spaces, and
// further options follow it.
std::string Far3(const std::string& more = "") { return "--far3 --plugin \"" + Probe3Path() + "\" " + more; }

// The host and the probe are built for the same bitness as this test: a
// record size as FAR 3 has it on x86 or on x64. FAR 1.70 mode is 32-bit only.
const bool X64 = sizeof(void*) == 8;
// Picks the expected text for this build: Sized("76", "96") is "96" where pointers take 8 bytes
// and "76" otherwise.
std::string Sized(const char* x86, const char* x64) { return X64 ? x64 : x86; }

// The probe's name with letters of the OEM code page (é, ï: bytes 0x82,
// 0x8B) and one it lacks, the dash, which the record writes \u2013.
const char SHOWN_NAME[] = "Caf\x82 \\u2013 na\x8bve.mp3";
// The same name as it stands inside a quoted string of the record, where the backslash is doubled.
// In both literals a hex escape runs on for as long as hex digits follow; the space after \x82 and
// the v after \x8b end it, so a change to these letters can change the byte.
const char QUOTED_NAME[] = "Caf\x82 \\\\u2013 na\x8bve.mp3";

// One list of expectations is checked against the runs of both modes, which is what holds their
// pictures together; what FAR 3 alone records is checked afterwards on its own run. The scenario
// answers one message only, with button 1, so the second message box must come back as -1
// UNANSWERED.
TEST_F(FarhostTest, OneScenarioDrawsTheSameBoxesInBothModes) {
    // The answers come before the open command, because the boxes appear while that command runs.
    // Menu answer 3 picks "Third", counting from 0 with the separator as a line. The FAR 3 probe
    // reads the same choice back as 4, its menu having a hidden line that the answer does not
    // count.
    const char* scenario =
        "answer menu 3 break 1\n"
        "answer dialog 5 set 2=\"new text\" check 3=1\n"
        "answer button 1\n"
        "open plugins\n";
    HostRun far3 = Run(scenario, Far3());
    std::vector<HostRun> runs = {far3};
    // A 64-bit host has no FAR 1.70 mode, so there the shared list is checked on the FAR 3 run
    // alone.
    if (!X64) runs.push_back(Run(scenario));
    for (const HostRun& shown : runs) {
        const HostRun* run = &shown;
        EXPECT_EQ(0, run->exitCode) << run->transcript;
        EXPECT_TRUE(run->InOrder({
            "+= Probe menu =+",
            "|>  First      |",
            "| * Second     |",
            "|--------------|",
            "|   Third      |",
            "MENU flags=0x2 help=\"Menu\" x=-1 y=-1 max=0 title=\"Probe menu\" bottom=\"bottom\" "
            "breaks=[0x10026,0x10028] items=",
            "| >\"&First\" | *\"Second\" | --- | \"Third\" -> 3 break=1",
            "DIALOG x1=-1 y1=-1 x2=48 y2=9 help=\"Dialog\" items=7",
            "DITEM 2 type=EDIT x1=5 y1=3 x2=42 y2=3 focus=1 history=\"ProbeHistory\" flags=0x40000 default=0 "
            "data=\"initial\"",
            "DITEM 5 type=BUTTON x1=0 y1=6 x2=0 y2=6 focus=0 selected=0 flags=0x4000 default=1 data=\"&Ok\"",
            "       +============= Probe dialog =============+   \n"
            "       | Name:                                  |   \n"
            "       | initial_______________________________ |   \n"
            "       | [ ] Check me                           |   \n"
            "       +----------------------------------------+   \n"
            "       |           { Ok } [ Cancel ]            |   ",
            "DIALOG -> 5 set 2=\"new text\" check 3=1",
            "dialog 5 edit=new text check=1",
            "MESSAGE flags=0x0 help=\"Question\" buttons=2 | \"Question\" | \"Proceed?\" | [&Yes] [&No] -> 1",
            "MESSAGE flags=0x20001 help=(null) buttons=2 | \"Warning\" | \"Really?\" | [Ok] [Cancel] -> -1 UNANSWERED",
        })) << run->transcript;
    }
    // FAR 3's own: the menu line and each box by GUID, a hidden line skipped
    // by the answer, the results read back before DialogFree.
    EXPECT_TRUE(far3.InOrder({
        "\"menu line ok\"",
        "ID Menu {5c3a1f20-8d41-4e7b-9a10-3b620f7e4405}",
        "\"menu 4 break 1\"",
        "ID Dialog {5c3a1f20-8d41-4e7b-9a10-3b620f7e4405} flags=0x0",
        "DM DM_GETTEXT item=2 -> \"new text\"",
        "DM DM_GETCHECK item=3 -> 1",
        "DIALOG free",
        "\"dialog 5 edit=new text check=1 same=1 untouched=initial\"",
        "OpenW(OPEN_PLUGINSMENU, line 0 {5c3a1f20-8d41-4e7b-9a10-3b620f7e4403}) -> NULL (no panel)",
    })) << far3.transcript;
}

// The probe gives each menu line a GUID of its own, and the host must hand back the one of the
// line chosen: ...4402 for the disk menu, ...4403 for the plugins menu and ...4404 for the
// settings. Here configure must arrive with ...4404 and open disks with ...4402. Button 1 makes
// ConfigureW return 0; the settings test below answers button 0 and gets 1.
TEST_F(FarhostTest, AFar3PluginIsStartedByItsGlobalInfoAndItsMenuLinesByTheirGuids) {
    HostRun run = Run("answer button 1\nconfigure\nopen disks\nclose\n", Far3());
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    // The sizes are those of the records the host passes, so they differ between x86 and x64. The
    // last line requires that no block is left after ExitFARW, which covers the panel's list as
    // well.
    EXPECT_TRUE(run.InOrder({
        "GetGlobalInfoW size=" + Sized("76", "96") +
            " guid={5c3a1f20-8d41-4e7b-9a10-3b620f7e4401} version=1.2.0.3 min=3.0.0.6727 title=\"Probe3\"",
        "SetStartupInfoW size=" + Sized("140 fsf=200", "280 fsf=400") + " module=",
        "LANGUAGE interface=\"English\" file=\"ProbeEng.lng\" language=\"English\" messages=3 encoding=utf-8",
        "GetPluginInfoW size=" + Sized("64", "104") + " flags=0x0 disks=[\"Probe\" {5c3a1f20-8d41-4e7b-9a10-3b620f7e4402}] "
        "plugins=[\"Probe menu\" {5c3a1f20-8d41-4e7b-9a10-3b620f7e4403}] "
        "config=[\"Probe settings\" {5c3a1f20-8d41-4e7b-9a10-3b620f7e4404}]",
        "\"line ok far 3.0.0.6727",
        "HOST WARNING GetMsg: message 999 not found in ProbeEng.lng (3 messages)",
        "ConfigureW({5c3a1f20-8d41-4e7b-9a10-3b620f7e4404}) -> 0",
        "OpenW(OPEN_LEFTDISKMENU, line 0 {5c3a1f20-8d41-4e7b-9a10-3b620f7e4402}) -> panel 1",
        "GetOpenPanelInfoW panel=1 flags=0x108 title=\"Probe panel\" format=\"probe3\" curdir=\"\" infolines=3 sort=1",
        "GetFindDataW panel=1 -> 1 items=3",
        "FreeFindDataW panel=1 items=3",
        "ClosePanelW panel=1 handle=",
        "ExitFARW",
        "live blocks after exit: 0",
    })) << run.transcript;
}

// Names are shown as in FAR 1.70 mode and handed back to the plugin exactly,
// with the UserData it gave; the host frees that UserData when it drops an item.
TEST_F(FarhostTest, WideNamesAndUserDataComeBackExactlyAndAreFreedByTheHost) {
    // The second list command comes after the copy, so it shows which marks survived: alpha.txt
    // loses its mark, and the wide name keeps both its mark and the cursor. The scenario takes the
    // name in its shown form, with a single backslash.
    HostRun run = Run(
        "open disks\n"
        "list\n"
        "cursor \"" + std::string(SHOWN_NAME) + "\"\n"
        "key F3\n"
        "select alpha.txt \"" + SHOWN_NAME + "\"\n"
        "get out\n"
        "list\n",
        Far3());
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    // Selecting an item adds a bit to the flags the plugin gave and must not replace them: the
    // item listed with 0x5 reaches the copy as 0x40000005. The words exact=1 and userdata=ok are
    // the probe's own verdict on what it got back.
    EXPECT_TRUE(run.InOrder({
        "FreeFindDataW panel=1 items=3",
        "FreeData name=\"alpha.txt\"",  // the first listing's, dropped for the second
        std::string("PITEM 2 name=\"") + QUOTED_NAME + "\" size=200 attr=0x2 flags=0x5",
        "INFOLINE 1 text=\"Name\" data=\"Caf\x82 \\\\u2013\" separator=0",
        std::string("|  ") + SHOWN_NAME + "         200 01.01.01 00:00 H |",
        "CONTROL FCTL_GETCURRENTPANELITEM -> " + Sized("148", "196") + " name=",
        std::string("current=2 plugin=1 owner=1 name=") + QUOTED_NAME + " exact=1 userdata=ok",
        "\"get alpha.txt exact=1 userdata=ok flags=0x40000005\"",
        std::string("\"get ") + QUOTED_NAME + " exact=1 userdata=ok flags=0x40000005\"",
        std::string("SELECTION after GetFiles kept: \"") + QUOTED_NAME + "\"",
        std::string("|>*") + SHOWN_NAME,
        "ClosePanelW panel=1",
        "live blocks after exit: 0",
    })) << run.transcript;
}

// One copy from the probe's panel: a scenario line that goes in before the copy, the summary the
// probe then prints, and the result expected of the copy.
struct TaskbarCase {
    const char* trigger;
    const char* seen;
    int result;
};

class FarhostTaskbarTest : public FarhostTest, public ::testing::WithParamInterface<TaskbarCase> {};

// Both rows share one list of taskbar calls, so it names only the values 1/6 and 2/6, which come
// before the Esc at progress 3. Either way the bar must be back at TBPS_NOPROGRESS, after a
// finished copy as after a cancelled one.
TEST_P(FarhostTaskbarTest, TheTaskbarProgressIsRecordedAsThePluginSetsIt) {
    const TaskbarCase& row = GetParam();
    // The trigger stands before "get out" so that the Esc is already waiting when the copy starts.
    HostRun run = Run(std::string("open disks\ncursor alpha.txt\n") + row.trigger + "get out\n", Far3());
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    EXPECT_TRUE(run.InOrder({
        "ADVCONTROL ACTL_SETPROGRESSSTATE TBPS_NORMAL thread=other",
        "PROGRESS 1 t=",
        "ADVCONTROL ACTL_SETPROGRESSVALUE 1/6 thread=other",
        "ADVCONTROL ACTL_SETPROGRESSVALUE 2/6 thread=other",
        "ADVCONTROL ACTL_SETPROGRESSSTATE TBPS_NOPROGRESS thread=other",
        std::string("\"progress ") + row.seen + "\"",
        "dest=\"" + AsRecorded(folder) + "out\" -> " + std::to_string(row.result) + " t=",
        "taskbar at exit: TBPS_NOPROGRESS",
    })) << run.transcript;
}

// Left alone, the copy shows all 6 boxes and returns 1. With Esc at the third box it stops there,
// having shown 3, and returns -1.
INSTANTIATE_TEST_SUITE_P(Rows, FarhostTaskbarTest,
                         ::testing::Values(TaskbarCase{"", "boxes=6 esc=0", 1},
                                           TaskbarCase{"esc at progress 3\n", "boxes=3 esc=1", -1}));

// FAR 3 names the source folder; the host leaves the current folder alone
// and lists the files with their wide names.
TEST_F(FarhostTest, PutFilesGetsTheSourceFolderAndTheLocalNamesExactly) {
    Write("src\\one.txt", "12345");
    Write("src\\tree\\leaf.txt", "1");
    // Widens each byte by itself without decoding it, which gives the right path as long as the
    // folder's name is plain ASCII.
    std::wstring wideFolder(folder.begin(), folder.end());
    HANDLE file = CreateFileW((wideFolder + L"src\\\u0436.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written;
    WriteFile(file, "zh", 2, &written, nullptr);
    CloseHandle(file);
    // Each argument is expanded by itself and repeats are kept: one.txt gives 1 item, tree gives
    // 1, and *.txt gives one.txt again and the wide name, hence items=4. The folder goes over as
    // one item of size 0, without leaf.txt.
    HostRun run = Run("open disks\nput src one.txt tree *.txt\n", Far3());
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    EXPECT_TRUE(run.InOrder({
        "\"put source=" + AsRecorded(folder) + "src cwd is source=0\"",
        "\"put one.txt size=5 flags=0x40000000\"",
        "\"put tree\\\\ size=0 flags=0x40000000\"",
        "\"put one.txt size=5",
        "\"put \\\\u0436.txt size=2 flags=0x40000000\"",
        "PutFilesW panel=1 items=4 move=0 opmode=0x0 source=",
        "SELECTION after PutFiles kept: \"\\\\u0436.txt\"",
    })) << run.transcript;
}

// Each key makes the probe call the panel services, and the host's record is read next to what the
// probe saw. The plugin lists 3 items but the panel has 4, so alpha.txt, the first of them, is
// item 1. Nothing is marked at F3, yet selected=1 and first=alpha.txt: with no marks, the item
// under the cursor counts as the selection. After F7 the mark is on gamma.bin.
TEST_F(FarhostTest, PanelControlServesTheActiveThePassiveAndThePluginsOwnPanel) {
    // The passive panel's folder has to exist before the host starts, since otherdir is the
    // scenario's first line.
    Write("other\\a.txt", "1");
    HostRun run = Run(
        "otherdir other a.txt\n"
        "open disks\n"
        "cursor alpha.txt\n"
        "key F3\n"
        "key F7\n"
        "list\n"
        "key Ctrl+R\n"
        "key Ctrl+W\n",
        Far3());
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    std::string other = AsRecorded(folder) + "other";
    EXPECT_TRUE(run.InOrder({
        "CONTROL FCTL_GETPANELINFO -> 1 items=4 current=1 selected=1",
        "\"panel items=4 selected=1 current=1 plugin=1 owner=1 name=alpha.txt exact=1 userdata=ok first=alpha.txt\"",
        "CONTROL FCTL_GETPANELDIRECTORY handle=passive param1=0 param2=null",
        "\"other dir=" + other + " items=2 current=a.txt\"",
        "CONTROL 1 handle=0x00001234 -> 0 (not this plugin's handle)",
        "\"foreign handle 0\"",
        "CONTROL FCTL_BEGINSELECTION handle=panel1",
        "CONTROL FCTL_SETSELECTION -> 1 \"gamma.bin\" selected=1",
        "CONTROL FCTL_ENDSELECTION -> 1",
        "PANEL 1 title=\"Probe panel\" format=\"probe3\" curdir=\"\" flags=0x108 items=4 current=1 selected=1",
        "| *gamma.bin",
        "CONTROL FCTL_UPDATEPANEL handle=active param1=1 param2=null",
        "GetFindDataW panel=1 -> 1 items=3",
        "CONTROL FCTL_UPDATEPANEL -> 1 keepselection=1",
        "ProcessPanelInputW panel=1 key=0x52 state=0x8 (Ctrl+R) -> 1",
        "\"close 1\"",
        "ClosePanelW panel=1 handle=",
        "(the plugin asked to close it)",
    })) << run.transcript;
}

// FAR's Confirmations through FarGuid, the plugin's own values through its
// GUID: preloaded from a file and shown at exit.
TEST_F(FarhostTest, TheSettingsStoreIsPreloadedServedAndShownAtExit) {
    // Three values are loaded, the line with # being a comment. The probe raises Runs from 41 to
    // 42 and adds Sub\Last, so 4 values are shown at exit, and Blob and Sub\Old come through
    // unchanged.
    std::string settings = Write("settings.txt", "# before the run\nRuns=41\nSub\\Old=\"kept\"\nBlob=data:0aff\n");
    // Naming delete alone turns that confirmation on and leaves Copy at 0, so the two answers
    // differ and cannot be mixed up unnoticed.
    HostRun run = Run("answer button 0\nconfigure\n",
                      Far3("--confirmations delete --settings \"" + settings + "\""));
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    EXPECT_TRUE(run.InOrder({
        "SETTINGS get FarGuid root=16 \"Copy\" -> 0",
        "SETTINGS get FarGuid root=16 \"Delete\" -> 1",
        "\"line ok far 3.0.0.6727 copy 0 delete 1\"",
        "SETTINGS create plugin roaming",
        "SETTINGS get \"Runs\" = 41",
        "SETTINGS set \"Runs\" = 42",
        "\"runs 41\"",
        "ConfigureW({5c3a1f20-8d41-4e7b-9a10-3b620f7e4404}) -> 1",
        "SETTINGS at exit: 4 values",
        "SETTING \"Blob\" = data:0aff",
        "SETTING \"Runs\" = 42",
        std::string("SETTING \"Sub\\\\Last\" = \"") + QUOTED_NAME + "\"",
        "SETTING \"Sub\\\\Old\" = \"kept\"",
    })) << run.transcript;
}

TEST_F(FarhostTest, TheFar3LanguageFileIsChosenByTheInterfaceLanguage) {
    // The test's own unique part in the name keeps runs from sharing a key.
    std::string key = "Software\\FarhostTests\\" + unique;
    HKEY handle;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr));
    // The size counts the closing zero: 7 letters and 1 make 8.
    RegSetValueExA(handle, "Main", 0, REG_SZ, (const BYTE*)"Russian", 8);
    RegCloseKey(handle);
    HostRun run = Run("info\n", Far3("--langkey \"" + key + "\""));
    // The host reads the key while it runs, so it can go only after Run has returned.
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
    EXPECT_EQ(0, run.exitCode) << run.transcript;
    // Cyrillic is no letter of the OEM code page 437 that the record is written in.
    EXPECT_TRUE(run.Has("file=\"ProbeRus.lng\" language=\"Russian\" messages=3 encoding=utf-8")) << run.transcript;
    EXPECT_TRUE(run.Has("disks=[\"\\\\u041f\\\\u0440\\\\u043e\\\\u0431\\\\u0430\" {")) << run.transcript;
}

// One run that is judged by its exit code and by a piece of text that must be in its transcript.
struct Far3ExitCase {
    const char* scenario;
    const char* options;  // after --plugin; FAR3 stands for the FAR 3 mode on its probe
    int exitCode;
    const char* recorded;
};

class FarhostFar3ExitTest : public FarhostTest, public ::testing::WithParamInterface<Far3ExitCase> {};

TEST_P(FarhostFar3ExitTest, TheExitCodeSaysWhoFailed) {
    const Far3ExitCase& row = GetParam();
    std::string options = row.options;
    // The search minds case, so an option written as --far3 is left as it is. Only the first mark
    // is replaced, and the 4 and the 6 below are the lengths of the two marks. PROBE3 names the
    // FAR 3 probe without switching the mode on, which is how a row runs a plugin in the wrong
    // mode.
    size_t mark = options.find("FAR3");
    if (mark != std::string::npos) options.replace(mark, 4, Far3());
    mark = options.find("PROBE3");
    if (mark != std::string::npos) options.replace(mark, 6, "--plugin \"" + Probe3Path() + "\"");
    HostRun run = Run(row.scenario, options);
    EXPECT_EQ(row.exitCode, run.exitCode) << run.transcript;
    EXPECT_TRUE(run.Has(row.recorded)) << run.transcript;
}

// Without --far3 the 32-bit host takes a FAR 1.70 plugin, and the 64-bit
// one, FAR 1.70 being 32-bit, none.
const Far3ExitCase X86_MODE_ROWS[] = {
    {"info\n", "PROBE3", 1, "does not export SetStartupInfo (it is a FAR 3 plugin: run the host with --far3)"},
    {"info\n", "--far3", 1, "does not export GetGlobalInfoW (it is a FAR 1.70 plugin: leave out --far3)"},
};
// The 64-bit host turns the run down for the missing --far3 itself, so the message does not speak
// of the plugin's exports.
const Far3ExitCase X64_MODE_ROWS[] = {
    {"info\n", "PROBE3", 1, "HOST ERROR this 64-bit build plays FAR 3 plugins only (--far3)"},
};

// The arrays have 2 rows and 1, so they are of different types; ValuesIn makes the same kind of
// generator from both, and that lets ?: choose between them.
INSTANTIATE_TEST_SUITE_P(Modes, FarhostFar3ExitTest,
                         X64 ? ::testing::ValuesIn(X64_MODE_ROWS) : ::testing::ValuesIn(X86_MODE_ROWS));

// Exit code 1 stands for a host that cannot start the plugin or take its options, 2 for a scenario
// that asks for something absent, 3 for a fault inside the plugin, and 0 for a run that ends well,
// even when no panel opens. The probe requires 3.0.0.6727: 3.0.9.6726 is refused, since build 6726
// is too low whatever the revision 9 says, and 3.0.0.6728 is accepted. A version needs all four
// numbers, so 3.0.6727 is a bad option.
INSTANTIATE_TEST_SUITE_P(
    Rows, FarhostFar3ExitTest,
    ::testing::Values(
        Far3ExitCase{"info\n", "FAR3 --far-version 3.0.0.6000", 1,
                     "HOST ERROR the plugin is refused: it requires FAR 3.0.0.6727; this host is 3.0.0.6000"},
        // FAR 3 compares the build before the revision.
        Far3ExitCase{"info\n", "FAR3 --far-version 3.0.9.6726", 1, "HOST ERROR the plugin is refused"},
        Far3ExitCase{"info\n", "FAR3 --far-version 3.0.0.6728", 0, X64 ? "GetPluginInfoW size=104" : "GetPluginInfoW size=64"},
        Far3ExitCase{"open 5\n", "FAR3", 3, "FAULT exception 0xc0000005 during OpenW at "},
        Far3ExitCase{"open disks 1\n", "FAR3", 2, "the menu has no line 1"},
        Far3ExitCase{"open 6\n", "FAR3", 0, "OpenW(6) -> NULL (no panel)"},
        // Bad settings stop the host before anything runs.
        Far3ExitCase{"info\n", "FAR3 --far-version 3.0.6727", 1, ""},
        Far3ExitCase{"info\n", "--settings nothing.txt", 1, ""}));

}  // namespace
