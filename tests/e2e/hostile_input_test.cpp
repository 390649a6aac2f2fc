// Names and values read from the player are outside input: each case lists
// a player holding them, copies every file through the copy dialog and
// checks that the host survives, that every file is copied whole or
// reported, and that nothing outside the destinations changes.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "host/messages.h"
#include "hostile_checks.h"
#include "player_fixture.h"
#include "preset_model.h"
#include "sim/player_folder.h"
#include "transcript_text.h"

namespace {

// The counter is an int because a char would wrap before it could pass 255, the last byte of the
// HighBytes case.
std::string Bytes(int from, int to) {
    std::string text;
    for (int b = from; b <= to; ++b) text += static_cast<char>(b);
    return text;
}

std::string Size(int kb) {
    std::string text = Msg(MInfoSizeKb);
    return text.replace(text.find("%d"), 2, std::to_string(kb));
}

class HostileInput : public HostileHostTest {
protected:
    // The size grows with the length of the name, so names of different length get different
    // sizes: "" gives 1000 bytes, "a*b" 1003.
    void AddNames(int memory, const std::vector<std::string>& names) {
        for (const std::string& name : names) AddFile(memory, name, 1000 + static_cast<uint32_t>(name.size()));
    }
};

struct NameCase {
    const char* title;
    std::vector<std::string> names;
};

class HostileNames : public HostileInput, public ::testing::WithParamInterface<NameCase> {};

TEST_P(HostileNames, AreListedAndCopiedWholeOrReported) {
    const NameCase& names = GetParam();
    // Even positions go to the internal memory and odd ones to the card, so a case with two or
    // more names covers both.
    for (size_t i = 0; i < names.names.size(); ++i) AddNames(static_cast<int>(i % 2), {names.names[i]});
    CopyEach();
}

// The lengths lie on both sides of 260, the Windows MAX_PATH, and the device names include
// look-alikes such as lpt10 and CONSOLE.mp3, which are none. The literal "a\x01" "b.mp3" is split
// because b is a hex digit and would join the escape. The name ".." is listed but not copied, as
// CopyEach passes over it.
const NameCase NameCases[] = {
    {"Empty", {""}},
    {"Long", {std::string(1035, 'n'), std::string(251, 'a') + ".mp3", std::string(256, 'b'),
              std::string(259, 'c'), std::string(260, 'd'), std::string(1031, 'e') + ".mp3"}},
    {"ControlBytes", {Bytes(1, 31), "a\x01" "b.mp3", "tab\there", "line\nbreak", "\x1f"}},
    {"PrintableAscii", {Bytes(32, 63), Bytes(64, 95), Bytes(96, 127)}},
    {"HighBytes", {Bytes(128, 159), Bytes(160, 191), Bytes(192, 223), Bytes(224, 255), "caf\xe9.mp3",
                   "\x80 euro.mp3", "\xa0", "\xff\xfe"}},
    {"PathCharacters", {"..\\sentinel.txt", "../sentinel.txt", "C:sentinel.txt", "\\sentinel.txt", "..", ".",
                        " ", "...", ". .", "sub\\dir.mp3"}},
    {"Wildcards", {"a*b", "a?b", "a<b>", "a|b", "a\"b\"", "*", "?"}},
    {"DeviceNames", {"NUL", "con", "nul.mp3", "COM1", "lpt1.txt", "AUX.", "CONIN$", "conout$", "Prn.x.y",
                     "com9 .mp3", "CONSOLE.mp3", "lpt10"}},
    {"TrailingDotsAndBlanks", {"song.mp3.", "tune.mp3 ", " lead.mp3", "two..", "x. . "}},
    {"PercentAndAmpersand", {"%s%s%s%n.mp3", "%d%%.mp3", "&Ok", "100%"}},
};

INSTANTIATE_TEST_SUITE_P(Table, HostileNames, ::testing::ValuesIn(NameCases),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.title); });

TEST_F(HostileInput, SystemFileNamesInOtherCasesAreHiddenAndCopied) {
    AddNames(0, {"CONFIG.DAT", "FmConfig.Dat", "Font.FON", "font.fon.bak"});
    AddNames(1, {"fmCONFIG.dat", "config.da", "xconfig.dat"});
    HostRun run = CopyEach();
    std::vector<std::string> items = EventLines(run, "PITEM ");
    ASSERT_GE(items.size(), 8u);
    // In the order of the files, internal memory first: 0x20 is the archive attribute and 0x22
    // adds hidden. The whole name has to match, whatever its case, so fmCONFIG.dat is hidden while
    // font.fon.bak, config.da and xconfig.dat are not.
    const char* attributes[] = {"attr=0x22", "attr=0x22", "attr=0x22", "attr=0x20", "attr=0x22", "attr=0x20",
                                "attr=0x20"};
    // Item 0 stands ahead of the files, hence i + 1. CopyEach lists twice, and these are the items
    // of the first listing.
    for (size_t i = 0; i < 7; ++i) EXPECT_NE(items[i + 1].find(attributes[i]), std::string::npos) << items[i + 1];
}

TEST_F(HostileInput, DuplicateNamesEachCopyAndMeetAtTheOverwriteQuestion) {
    AddFile(0, "song.mp3", 100);
    AddFile(0, "song.mp3", 200);
    AddFile(1, "song.mp3", 300);
    AddFile(1, "SONG.MP3", 400);
    CreateDirectoryA((folder + "out-shared").c_str(), nullptr);
    // Into one folder: the second overwrites, the third is skipped, the
    // fourth (the same file name to Windows) overwrites again, and the file
    // keeps the case of the name it had, as a copy over it does in Windows.
    HostRun run = CopyEach(
        "cursor 1\nanswer dialog 4\nget out-shared\n"
        "cursor 2\nanswer dialog 4\nanswer dialog button 0\nget out-shared\n"
        "cursor 3\nanswer dialog 4\nanswer dialog button 2\nget out-shared\n"
        "cursor 4\nanswer dialog 4\nanswer dialog button 0\nget out-shared\n");
    // The copies that CopyEach makes itself go to separate folders and ask nothing, so the three
    // questions come from the second, third and fourth copy into out-shared.
    EXPECT_EQ(CountQuestions(run, MOverwriteText), 3) << run.transcript;
    std::map<std::string, std::string> files = FolderFiles(folder + "out-shared");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(_stricmp(files.begin()->first.c_str(), "SONG.MP3"), 0) << files.begin()->first;
    EXPECT_TRUE(files.begin()->second == listed[3].content);
    EXPECT_EQ(Names(Reload(), 0), Names(player, 0)) << "a copy leaves the player as it was";
    EXPECT_EQ(Names(Reload(), 1), Names(player, 1));
}

TEST_F(HostileInput, InvalidFatDatesAndTimesAreListedWithoutATimeAndCopied) {
    // A FAT date packs the year since 1980 into 7 bits, the month into 4 and the day into 5; a
    // time packs hour, minute and half the seconds into 5, 6 and 5. So 0x305D is 24, 2 and 29, or
    // 2004-02-29, and 0x6000 is 12:00. The field for seconds can hold 30, which makes 0x601E end
    // in 60 seconds.
    struct Stamp {
        unsigned date, time;
    } stamps[] = {
        {0x305D, 0x6000},  // 2004-02-29, a leap day: valid
        {0xFF9F, 0xBF7D},  // 2107-12-31 23:59:58, the last FAT time: valid
        {0x325D, 0x6000},  // 2005-02-29
        {0x0000, 0x0000},  // month 0, day 0
        {0x3020, 0x6000},  // day 0
        {0x31A1, 0x6000},  // month 13
        {0xFFFF, 0xFFFF},  // month 15, day 31, 31:63:62
        {0x3021, 0xC000},  // 24:00
        {0x3021, 0x6780},  // 12:60
        {0x3021, 0x601E},  // 12:00:60
    };
    for (size_t i = 0; i < sizeof stamps / sizeof stamps[0]; ++i)
        AddFile(0, "t" + std::to_string(i) + ".mp3", 500, stamps[i].date, stamps[i].time);
    HostRun run = CopyEach();
    // The year is shown with two digits, so 2107 appears as 07, and the seconds are dropped.
    EXPECT_TRUE(run.Has("29.02.04 12:00")) << run.transcript;
    EXPECT_TRUE(run.Has("31.12.07 23:59")) << run.transcript;
}

TEST_F(HostileInput, SizesNearFourGigabytesAreListedAndTheirTotalsDoNotBreakTheProgress) {
    player.memories[0].capacity = 1 << 20;
    // The sizes add up to 12884901884 bytes, of which a 32-bit total keeps 4294967292. half-1.mp3
    // has the largest size a signed 32-bit number can hold, and half.mp3 has one byte more.
    AddFile(0, "max.mp3", 0xFFFFFFFFu);
    AddFile(0, "max-1.mp3", 0xFFFFFFFEu);
    AddFile(1, "half.mp3", 0x80000000u);
    AddFile(1, "half-1.mp3", 0x7FFFFFFFu);
    AddFile(1, "empty.mp3", 0);
    PlayerFault fault;
    fault.command = FAULT_DOWNLOAD;
    fault.afterBytes = 3 * PLAYER_DEFAULT_CHUNK;
    player.faults.push_back(fault);
    CreateDirectoryA((folder + "out").c_str(), nullptr);
    // Four files of 14 GB in all: the total wraps around 32 bits; the first
    // download breaks off after three progress messages.
    HostRun run = PlayInOwnTemp(
        "open disks\nlist\nselect max.mp3 max-1.mp3 half.mp3 half-1.mp3\nanswer dialog 4\nget out\n"
        "unselect\ncursor empty.mp3\nanswer dialog 4\nget out\n");
    std::vector<std::string> items = EventLines(run, "PITEM ");
    ASSERT_GE(items.size(), 6u) << run.transcript;
    // The blank behind the number makes the search match the size whole, not the front of a longer
    // one.
    EXPECT_NE(items[1].find("size=4294967295 "), std::string::npos) << items[1];
    EXPECT_NE(items[2].find("size=4294967294 "), std::string::npos) << items[2];
    EXPECT_NE(items[3].find("size=2147483648 "), std::string::npos) << items[3];
    EXPECT_NE(items[4].find("size=2147483647 "), std::string::npos) << items[4];
    std::vector<std::string> gets = EventLines(run, "GetFiles ");
    // The four selected files go through one GetFiles call, and empty.mp3 through the second.
    ASSERT_EQ(gets.size(), 2u) << run.transcript;
    EXPECT_NE(gets[0].find("-> 0"), std::string::npos) << "the broken download is reported: " << gets[0];
    EXPECT_NE(gets[1].find("-> 1"), std::string::npos) << gets[1];
    EXPECT_FALSE(EventLines(run, "PROGRESS ").empty()) << run.transcript;
    std::map<std::string, std::string> files = FolderFiles(folder + "out");
    ASSERT_EQ(files.size(), 1u) << "the broken download leaves nothing behind";
    EXPECT_EQ(files.begin()->first, "empty.mp3");
    EXPECT_EQ(files.begin()->second, "");
}

// A presets file of any length: record i holds a name of i % 17 letters,
// bytes after its end mark, and a tuning word from inside and outside the
// stored range; bytes beyond the 20 records are filler.
std::string PresetFileOf(size_t size) {
    const unsigned words[] = {0x0000, 0x0600, 0x079A, 0x079B, 0xFFFF, 0x05FF, 0x0700};
    std::string file;
    // Adds whole records of 18 bytes, 16 for the name and 2 for the tuning word, and may run past
    // size; the cut at the end then breaks a record: for 17 it drops the low byte of the first
    // word.
    for (size_t i = 0; file.size() < size; ++i) {
        std::string record(16, '#');
        // A name of 16 letters, as in record 16, fills its field and leaves no room for the end
        // mark. Record 3 holds "DEF", a zero, twelve '#' and then its word, high byte first, as 07
        // 9B.
        size_t length = i % 17;
        for (size_t j = 0; j < length; ++j) record[j] = static_cast<char>('A' + (i + j) % 26);
        if (length < 16) record[length] = 0;
        unsigned word = words[i % 7];
        record += static_cast<char>(word >> 8);
        record += static_cast<char>(word & 0xFF);
        file += i < 20 ? record : std::string(18, 'Z');
    }
    return file.substr(0, size);
}

class HostilePresets : public HostileInput, public ::testing::WithParamInterface<size_t> {};

TEST_P(HostilePresets, AreShownAsFarAsTheFileGoesAndSavedAsTwentyRecordsInTheirPlace) {
    std::string file = PresetFileOf(GetParam());
    AddFile(0, "a.mp3", 100);
    unsigned number = AddFile(0, "fmconfig.dat", static_cast<uint32_t>(file.size())).number;
    AddFile(0, "b.mp3", 200);
    // Gives the file with this number the bytes made above. This comes before CopyEach, which
    // reads the expected download from the player's folder.
    ASSERT_TRUE(WriteContent(playerFolder, 0, number, file));
    HostRun run = CopyEach("cursor 2\nanswer dialog 63\nkey F4\n");

    std::string presets = LoadedPresets(file);
    std::string editor = SectionOf(run, "key F4");
    for (int preset = 0; preset < 20; ++preset) {
        char frequency[16];
        snprintf(frequency, sizeof frequency, "%05u", Frequency(presets, preset));
        // Each preset has two fields with successive numbers, the name and then the frequency. The
        // blank at the end keeps item 1 from matching item 10.
        std::string items[] = {"\nDITEM " + std::to_string(NameItem(preset)) + " ",
                               "\nDITEM " + std::to_string(NameItem(preset) + 1) + " "};
        std::string texts[] = {NameField(presets, preset), frequency};
        for (int i = 0; i < 2; ++i) {
            size_t at = editor.find(items[i]);
            ASSERT_NE(at, std::string::npos) << items[i] << editor;
            std::string line = editor.substr(at + 1, editor.find('\n', at + 1) - at - 1);
            EXPECT_NE(line.find("data=\"" + texts[i] + "\""), std::string::npos)
                << "preset " << preset + 1 << ": " << line;
        }
    }
    Player saved = Reload();
    ASSERT_EQ(Names(saved, 0), (std::vector<std::string>{"a.mp3", "fmconfig.dat", "b.mp3"}));
    EXPECT_TRUE(Content(0, saved.memories[0].files[1]) == SavedPresets(presets));
}

// 20 records of 18 bytes make 360: the sizes are nothing at all, one byte less than a record, one
// byte less and one more than the full file, and far more.
INSTANTIATE_TEST_SUITE_P(Sizes, HostilePresets, ::testing::Values(0, 17, 359, 361, 4096));

// A file far larger than presets is not fetched (at a player's speed that
// could take minutes): the editor says so and leaves the file alone.
TEST_F(HostileInput, APresetsFileFarTooLargeIsRefusedWithoutAFetch) {
    AddFile(0, "a.mp3", 100);
    AddFile(0, "fmconfig.dat", 100000);
    Player before = player;
    HostRun run = PlayInOwnTemp("open disks\ncursor 2\nanswer button 0\nkey F4\n");
    // A progress box would mean that the file was fetched, a dialog that the editor opened in
    // spite of the message.
    std::string editor = SectionOf(run, "key F4");
    EXPECT_NE(editor.find(Quoted(MsgWith(MFmTooLarge, "100000"))), std::string::npos) << editor;
    EXPECT_EQ(editor.find("PROGRESS "), std::string::npos) << editor;
    EXPECT_EQ(editor.find("DIALOG "), std::string::npos) << editor;
    EXPECT_EQ(Names(Reload(), 0), Names(before, 0));
}

TEST_F(HostileInput, OfTwoPresetsFilesTheEditorReplacesTheFirstAndTheOtherKeepsItsPlace) {
    AddFile(0, "a.mp3", 100);
    AddFile(0, "fmconfig.dat", 17);
    AddFile(0, "b.mp3", 200);
    unsigned other = AddFile(0, "fmconfig.dat", 359).number;
    AddFile(0, "c.mp3", 300);
    CopyEach("cursor 2\nanswer dialog 63\nkey F4\n");
    Player saved = Reload();
    ASSERT_EQ(Names(saved, 0), (std::vector<std::string>{"a.mp3", "fmconfig.dat", "b.mp3", "fmconfig.dat", "c.mp3"}));
    // The replaced file had 17 bytes and now holds all 20 records, 20 * 18 = 360. The second
    // presets file must keep both its number and its size of 359.
    EXPECT_EQ(saved.memories[0].files[1].size, 360u);
    EXPECT_EQ(saved.memories[0].files[3].number, other);
    EXPECT_EQ(saved.memories[0].files[3].size, 359u);
}

struct MemoryCase {
    const char* title;
    uint32_t capacity[2];
    bool hasFree[2];
    uint32_t free[2];
    int shown[4];  // internal total and free, card total and free, in KB
};

class HostileMemories : public HostileInput, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(HostileMemories, AreShownAsReportedAndTheFilesStillCopy) {
    const MemoryCase& memories = GetParam();
    for (int m = 0; m < 2; ++m) {
        player.memories[m].capacity = memories.capacity[m];
        player.memories[m].hasFree = memories.hasFree[m];
        player.memories[m].freeOverride = memories.free[m];
        AddFile(m, "song" + std::to_string(m) + ".mp3", 5000);
    }
    HostRun run = CopyEach();
    std::vector<std::string> info = EventLines(run, "INFOLINE ");
    ASSERT_GE(info.size(), 8u) << run.transcript;
    // Positions of the four sizes among the information lines, in the order of shown; the check
    // for at least 8 lines above keeps index 7 valid.
    const int lines[] = {3, 4, 6, 7};
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(info[lines[i]].find("data=\"" + Size(memories.shown[i]) + "\""), std::string::npos)
            << info[lines[i]];
}

// A capacity of 1 << 20 bytes is 1024 KB; without a reported free value the 5000-byte song leaves
// 1043576 bytes, shown as 1019 KB. Where hasFree is set, the value in free is shown as it comes,
// even above the total: 0x7FFFFFFF bytes are 2097151 KB, rounded down.
const MemoryCase MemoryCases[] = {
    {"InternalOfCapacityZero", {0, 1 << 20}, {false, false}, {0, 0}, {0, 0, 1024, 1019}},
    {"CardOfCapacityZero", {1 << 20, 0}, {false, false}, {0, 0}, {1024, 1019, 0, 0}},
    {"CardWithMoreFreeThanTotal", {1 << 20, 1 << 20}, {false, true}, {0, 0x7FFFFFFF}, {1024, 1019, 1024, 2097151}},
    {"InternalWithMoreFreeThanTotal", {0, 1 << 20}, {true, false}, {0x7FFFFFFF, 0}, {0, 2097151, 1024, 1019}},
};

INSTANTIATE_TEST_SUITE_P(Table, HostileMemories, ::testing::ValuesIn(MemoryCases),
                         [](const ::testing::TestParamInfo<MemoryCase>& info) {
                             return std::string(info.param.title);
                         });

// Names a locale takes for equal are different files: a put of the local
// one meets no overwrite question and leaves the player's file alone.
struct NamePair {
    const char* title;
    const char* playerName;  // ANSI, as the player keeps it
    const char* localName;   // OEM, as the host hands it over
};

class HostileNamePairs : public HostileInput, public ::testing::WithParamInterface<NamePair> {};

TEST_P(HostileNamePairs, AreDifferentFilesToAPut) {
    const NamePair& c = GetParam();
    PlayerFile file = AddFile(0, c.playerName, 3000);
    Store();
    std::string old = Content(0, file);
    wchar_t wide[MAX_PATH];
    // The file is created through its wide name, so that its name on disk is the one the OEM bytes
    // in the script stand for.
    int length = MultiByteToWideChar(CP_OEMCP, 0, c.localName, -1, wide, MAX_PATH);
    ASSERT_GT(length, 0);
    CreateDirectoryA((folder + "in").c_str(), nullptr);
    std::wstring path = std::wstring(folder.begin(), folder.end()) + L"in\\" + wide;
    HANDLE local = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(local, INVALID_HANDLE_VALUE);
    DWORD written;
    WriteFile(local, "new", 3, &written, nullptr);
    CloseHandle(local);
    HostRun run = PlayInOwnTemp(std::string("open disks\notherdir in\nput in \"") + c.localName + "\"\n");
    // The folder "in" belongs to the compared tree, so the file is made before PlayInOwnTemp and
    // deleted only after it.
    DeleteFileW(path.c_str());
    EXPECT_FALSE(run.Has(Quoted(Msg(MOverwriteText)))) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 1") << run.transcript;
    Player after = Reload();
    ASSERT_EQ(after.memories[0].files.size(), 2u);
    EXPECT_EQ(after.memories[0].files[0].name, c.playerName);
    EXPECT_TRUE(Content(0, after.memories[0].files[0]) == old) << "the player's file is untouched";
}

// The literal with \xE1 is split because the e after it is a hex digit and would join the escape.
INSTANTIATE_TEST_SUITE_P(Table, HostileNamePairs,
                         ::testing::Values(NamePair{"SoftHyphenIgnored", "co\xA1.mp3", "co.mp3"},
                                           NamePair{"SharpSAsSs", "strasse.mp3", "stra\xE1" "e.mp3"},
                                           NamePair{"LigatureAsAe", "aeon.mp3", "\xE6on.mp3"}),
                         [](const ::testing::TestParamInfo<NamePair>& info) { return std::string(info.param.title); });

TEST_F(HostileInput, AHostilePlayerNameIsCutForTheInformationPanel) {
    // The 21 bytes expected below are the 8 up to \xff and 13 of the letters p. The percent signs
    // must come out as they are, not taken for a format; the transcript writes the byte 1 as the
    // text \x01 and leaves \xff as it is.
    player.name = "%s%n%d\x01\xff" + std::string(1100, 'p');
    AddFile(0, "song.mp3", 10);
    HostRun run = CopyEach();
    std::vector<std::string> info = EventLines(run, "INFOLINE ");
    ASSERT_GE(info.size(), 2u) << run.transcript;
    // The first 21 bytes, as the player handed them over.
    EXPECT_NE(info[1].find("data=\"%s%n%d\\x01\xff" + std::string(13, 'p') + "\" "), std::string::npos)
        << info[1];
}

}  // namespace
