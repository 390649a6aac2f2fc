/*
 * Runs the FM presets editor through scripted host sessions and checks the dialog, the messages
 * and the presets file left on the player. A test fills the player, plays a script whose answers
 * precede the key or menu that opens the dialog, and reads the result back with Reload.
 * PresetBytes builds the bytes that stored files are held against, and NameItem and FrequencyItem
 * turn a preset number into a dialog item. Failures are set in player.faults before the run. The
 * player member keeps the state from before the run, so tests can compare it with the reloaded
 * one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <stdio.h>

#include "host/messages.h"
#include "player_fixture.h"
#include "sim/player_folder.h"
#include "temp_folder.h"
#include "transcript_text.h"

namespace {

// Items 0 and 1 are frame and header, 2 to 61 the ten rows of six, and 62 stands above the
// buttons, so the buttons are the last two of 65 items. Another number of rows or of items in a
// row shifts both constants.
const int SAVE_ITEM = 63;
const int CANCEL_ITEM = 64;
const char PRESET_FILE[] = "fmconfig.dat";

struct Preset {
    std::string name;  // what the name field holds; may carry bytes after a zero
    // Counts steps of 0.05 from 0x0600 (1536), which stands for 87.50. So 1812 is 276 steps up,
    // 87.50 + 13.80 = 101.30, and the highest value the editor stores is 1946, 108.00.
    unsigned tuning;
};

// The presets the editor offers when it could read none from the player: "Channel 01" to "Channel
// 20", all at 87.50.
std::vector<Preset> DefaultPresets() {
    std::vector<Preset> presets;
    for (int n = 1; n <= 20; ++n) {
        char name[16];
        snprintf(name, sizeof name, "Channel %02d", n);
        presets.push_back({name, 0x0600});
    }
    return presets;
}

// A record is 18 bytes, 16 for the name and 2 for the tuning, so twenty make 360.
std::string PresetBytes(const std::vector<Preset>& presets) {
    std::string bytes;
    for (const Preset& preset : presets) {
        // A longer name is cut and a shorter one filled with zeros; a name of exactly 16
        // characters has no terminator. Bytes behind a zero inside the name are kept, which lets a
        // test build untidy records.
        std::string name = preset.name.substr(0, 16);
        name.resize(16, '\0');
        bytes += name;
        // The high byte comes first: 1812 is 0x0714 and is written as 07 14.
        bytes += static_cast<char>(preset.tuning >> 8);
        bytes += static_cast<char>(preset.tuning & 0xFF);
    }
    return bytes;
}

// The dialog's items: frame, header, then per row the left label, name and
// frequency, the right label, name and frequency.
int NameItem(int preset) { return 3 + 6 * ((preset - 1) % 10) + (preset > 10 ? 3 : 0); }
// Preset 12 is in the second row on the right, so its name is item 3 + 6 + 3 = 12 and its
// frequency item 13.
int FrequencyItem(int preset) { return NameItem(preset) + 1; }

// The item as the dialog first showed it, even if the dialog came up again later in the run. The
// space after the number keeps item 1 from matching item 12. An item that was never shown gives an
// empty line, in which no text is found.
std::string ItemLine(const HostRun& run, int item) {
    std::vector<std::string> lines = EventLines(run, "DITEM " + std::to_string(item) + " ");
    return lines.empty() ? "" : lines[0];
}

// The quotes on both sides make this a match of the whole field, not of a part. Frequencies are
// recorded without their point, so 88.50 is looked for as "08850".
bool ShowsText(const HostRun& run, int item, const std::string& text) {
    return ItemLine(run, item).find(" data=\"" + AsRecorded(text) + "\"") != std::string::npos;
}

// Holds the helpers for tests that run once; FmEditorOnBoth adds the run on each build.
class FmEditor : public PlayerTest {
protected:
    // A presets file on the player with the given bytes.
    PlayerFile AddPresetFile(int memory, const std::string& name, const std::string& bytes) {
        // The size in the list and the bytes on disk must agree, so both come from the same
        // string. The entry is returned as a copy, which stays valid when a later AddFile makes
        // the list grow.
        PlayerFile& file = AddFile(memory, name, static_cast<uint32_t>(bytes.size()));
        EXPECT_TRUE(WriteContent(playerFolder, memory, file.number, bytes));
        return file;
    }

    // The presets file of the internal memory after the run, and its place.
    bool StoredFile(const Player& state, PlayerFile& file, int& place) {
        // The name is compared exactly, capitals included. When it is not found, file and place
        // keep what the caller put there, which is why callers start place at -1.
        const std::vector<PlayerFile>& files = state.memories[0].files;
        for (size_t i = 0; i < files.size(); ++i) {
            if (files[i].name != PRESET_FILE) continue;
            file = files[i];
            place = static_cast<int>(i);
            return true;
        }
        return false;
    }

    std::string MessageShown(int id) { return "\"" + AsRecorded(Msg(id)) + "\""; }

    // The plain F4 results, after the preprocessing offer.
    std::vector<std::string> F4Results(const HostRun& run) {
        // The number after the arrow tells who took the key: "-> 1" where the editor did, "-> 0"
        // on entries it does not handle.
        return EventLines(run, ExportName(run, "ProcessKey") + " panel=1 key=0x73 state=0x0 (F4) ");
    }
};
class FmEditorOnBoth : public OnBothBuilds<FmEditor> {};

// Presets with a 16-character name, bytes behind a terminator, control bytes
// that a host may draw as box glyphs, a tuning word above the range and
// bytes past the 20 records.
std::vector<Preset> StationPresets() {
    // Preset n starts at 1536 + 20n, one whole unit of frequency apart: the first at 88.50, the
    // second at 89.50.
    std::vector<Preset> presets;
    for (int n = 1; n <= 20; ++n) {
        char name[16];
        snprintf(name, sizeof name, "Station %02d", n);
        presets.push_back({name, 1536u + 20u * n});
    }
    // Sixteen characters fill the name field to its last byte, leaving no room for a terminator.
    presets[1].name = "ABCDEFGHIJKLMNOP";
    // The length 9 is needed, since a plain literal would end at the zero and lose "junk".
    presets[2].name = std::string("Rock\0junk", 9);
    presets[4].name = "Box\x1b\x1c\x1f";
    // 464 steps above 1536 make 110.70, beyond the upper end of 108.00.
    presets[19].tuning = 2000;
    return presets;
}

// One save covers reading, each way of entering a frequency, and storing. The file lies between
// two others, so a new file left at either end would be noticed, and the card's list must not
// change.
TEST_P(FmEditorOnBoth, FetchesEditsAndStoresThePresetsAtTheFilesOldPlace) {
    std::vector<Preset> presets = StationPresets();
    AddFile(0, "a.mp3", 100);
    // The file has 380 bytes here; the 20 behind the last record must be gone after the save.
    AddPresetFile(0, PRESET_FILE, PresetBytes(presets) + std::string(20, 'x'));
    AddFile(0, "b.mp3", 100);
    AddFile(1, "card.mp3", 100);
    Player before = player;
    // Presets 1 and 11 get a new name and frequency, both empty for 11. Presets 12, 13 and 14 get
    // only a frequency: one between two steps, one below the range and one above it.
    HostRun run = Play("open disks\ncursor fmconfig.dat\nanswer dialog " + std::to_string(SAVE_ITEM) + " set " +
                       std::to_string(NameItem(1)) + "=\"Jazz FM\" set " + std::to_string(FrequencyItem(1)) +
                       "=101.30 set " + std::to_string(NameItem(11)) + "=\"\" set " +
                       std::to_string(FrequencyItem(11)) + "= set " + std::to_string(FrequencyItem(12)) +
                       "=100.02 set " + std::to_string(FrequencyItem(13)) + "=050.00 set " +
                       std::to_string(FrequencyItem(14)) + "=999.99\nkey F4\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;

    // The fetched file as the dialog shows it.
    EXPECT_TRUE(ShowsText(run, NameItem(1), "Station 01")) << ItemLine(run, NameItem(1));
    // 1556 is 20 steps above 87.50.
    EXPECT_TRUE(ShowsText(run, FrequencyItem(1), "08850")) << ItemLine(run, FrequencyItem(1));
    EXPECT_TRUE(ShowsText(run, NameItem(2), "ABCDEFGHIJKLMNOP")) << ItemLine(run, NameItem(2));
    EXPECT_TRUE(ShowsText(run, NameItem(3), "Rock")) << ItemLine(run, NameItem(3));
    // The dialog shows the stored value even though it is out of range; it is brought into range
    // only on saving.
    EXPECT_TRUE(ShowsText(run, FrequencyItem(20), "11070")) << ItemLine(run, FrequencyItem(20));
    std::vector<std::string> results = F4Results(run);
    ASSERT_EQ(results.size(), 1u) << run.transcript;
    EXPECT_NE(results[0].find("-> 1"), std::string::npos) << results[0];

    std::vector<Preset> expected = presets;
    // 101.30 is 13.80 above 87.50, so 276 steps: 1536 + 276 = 1812.
    expected[0] = {"Jazz FM", 1812};
    // Saving drops what stood behind the zero, though this name was not edited. The control bytes
    // of preset 5 are not listed here, since they must come back unchanged.
    expected[2].name = "Rock";
    // An empty frequency is stored as the lowest one.
    expected[10] = {"", 1536};
    // 100.02 is 250.4 steps above 87.50 and goes to the nearest, 250: 1536 + 250 = 1786.
    expected[11].tuning = 1786;
    // 050.00 is raised to 87.50, and below it 999.99 and the untouched 110.70 are both lowered to
    // 108.00.
    expected[12].tuning = 1536;
    expected[13].tuning = 1946;
    expected[19].tuning = 1946;
    Player after = Reload();
    PlayerFile stored;
    int place = -1;
    ASSERT_TRUE(StoredFile(after, stored, place)) << run.transcript;
    EXPECT_EQ(place, 1);
    EXPECT_EQ(stored.size, 360u);
    EXPECT_EQ(Content(0, stored), PresetBytes(expected));
    EXPECT_EQ(Names(after, 0), Names(before, 0));
    EXPECT_EQ(Names(after, 1), Names(before, 1));
}

// Pins item numbers and coordinates together, because the scripts address fields by number. Esc
// closes the dialog, so nothing is stored.
TEST_F(FmEditor, TheDialogHasTheWorkedLayout) {
    HostRun run = Play("answer menu 2\nanswer esc\nopen plugins\n");
    EXPECT_TRUE(run.Has("DIALOG x1=-1 y1=-1 x2=66 y2=17 help=\"EditFM\" items=65")) << run.transcript;
    auto at = [&](int item, const std::string& place) {
        EXPECT_NE(ItemLine(run, item).find(place), std::string::npos) << ItemLine(run, item);
    };
    at(0, "type=DOUBLEBOX x1=3 y1=1 x2=62 y2=15 ");
    at(1, "type=TEXT x1=5 y1=2 ");
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        std::string y = " y1=" + std::to_string(row + 3) + " ";
        // The first row has items 2 to 7 and the tenth 56 to 61, which leaves 62 as the next one.
        int label = 2 + 6 * row;
        at(label, "type=TEXT x1=5" + y);
        at(label + 1, "type=FIXEDIT x1=8" + y + "x2=23 ");
        at(label + 2, "type=FIXEDIT x1=25" + y + "x2=30 ");
        at(label + 2, "mask=\"999.99\"");
        at(label + 3, "type=TEXT x1=32" + y);
        at(label + 4, "type=FIXEDIT x1=36" + y + "x2=51 ");
        at(label + 5, "type=FIXEDIT x1=53" + y + "x2=58 ");
    }
    at(62, " y1=13 ");
    at(SAVE_ITEM, "type=BUTTON x1=5 y1=14 ");
    at(SAVE_ITEM, "default=1 data=\"" + AsRecorded(Msg(MSave)) + "\"");
    at(CANCEL_ITEM, "type=BUTTON x1=0 y1=14 ");
    at(NameItem(1), "focus=1");
    // The header is one text that must line up with the fields: " N " is 3 wide, the name 16, a
    // space, the frequency 7, and one more space makes the 28 columns between the halves. The
    // translated headings must fit into 16 and 7 characters, or the subtraction wraps round.
    std::string header = " N " + Msg(MFmNameColumn) + std::string(16 - Msg(MFmNameColumn).size(), ' ') + " " +
                         Msg(MFmFrequencyColumn) + std::string(7 - Msg(MFmFrequencyColumn).size(), ' ');
    EXPECT_TRUE(ShowsText(run, 1, header + " " + header)) << ItemLine(run, 1);
    // Item 5 is the label of preset 11. The literal is split because a hex escape would otherwise
    // take in the digits 11 as well.
    EXPECT_TRUE(ShowsText(run, 5, "\xB3" "11")) << ItemLine(run, 5);
}

// The line between the two columns is a box-drawing glyph on either host,
// though FAR 3's text reaches the plugin through the ANSI code page.
TEST_P(FmEditorOnBoth, TheColumnsAreParted) {
    HostRun run = Play("answer menu 2\nanswer esc\nopen plugins\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(ShowsText(run, 5, "\xB3" "11")) << ItemLine(run, 5);
}

// A preset name the player cannot store is refused with a message that
// names the character; the dialog comes back with what was typed, and
// nothing is stored until a name can be. As the host's script spells them:
// OEM bytes, \\u for what the OEM page lacks (FAR 3 only).
TEST_P(FmEditorOnBoth, ANameBeyondTheAnsiPageIsToldAndKeptForAnotherTry) {
    // typed goes into the field, named is the character the message must mention: the first one
    // that cannot be stored.
    struct Case {
        const char* typed;
        const char* named;
        bool far3Only;
    } cases[] = {
        {"\xE4igma FM", "\xE4", false},
        {"Rock \xB3 Pop", "\xB3", false},
        {"\\u0420\\u0430\\u0434\\u0438\\u043e", "\\u0420", true},
    };
    // Each case starts again from this copy, since AddPresetFile adds to player and a second round
    // would otherwise list two presets files.
    const Player empty = player;
    for (const Case& c : cases) {
        if (c.far3Only && build != Build::Far3) continue;
        SCOPED_TRACE(c.typed);
        player = empty;
        AddPresetFile(0, PRESET_FILE, PresetBytes(DefaultPresets()));
        std::string save = "answer dialog " + std::to_string(SAVE_ITEM) + " set ";
        // Three answers for one key: save with the refused name, close the message, then save the
        // dialog that comes back with a name that can be stored.
        HostRun run = Play("open disks\ncursor fmconfig.dat\n" + save + std::to_string(NameItem(12)) + "=\"" + c.typed +
                           "\"\nanswer button 0\n" + save + std::to_string(NameItem(12)) + "=Fine\nkey F4\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_TRUE(run.InOrder({"MESSAGE ", Quoted(Msg(MFmTitle)), Quoted(MsgWith(MCharNotInCodePage, c.named))}))
            << run.transcript;
        std::vector<std::string> field = EventLines(run, "DITEM " + std::to_string(NameItem(12)) + " ");
        // The field must be recorded twice, once for each showing. The second line holds the kept
        // text, so ItemLine, which returns the first, would not do here.
        ASSERT_EQ(field.size(), 2u) << run.transcript;
        EXPECT_NE(field[1].find(" data=" + Quoted(c.typed)), std::string::npos) << field[1];
        EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
        std::vector<Preset> expected = DefaultPresets();
        // Preset 12 counts from one, the vector from zero.
        expected[11].name = "Fine";
        PlayerFile stored;
        int place = -1;
        Player after = Reload();
        ASSERT_TRUE(StoredFile(after, stored, place)) << run.transcript;
        EXPECT_EQ(Content(0, stored), PresetBytes(expected));
    }
}

TEST_P(FmEditorOnBoth, EscOrCancelLeavesThePlayerUntouched) {
    AddFile(0, "a.mp3", 100);
    PlayerFile file = AddPresetFile(0, PRESET_FILE, PresetBytes(StationPresets()));
    AddFile(0, "b.mp3", 100);
    std::string original = Content(0, file);
    // Items 3 and 4 are the name and frequency of preset 1. They are changed before Cancel (64) is
    // pressed, so the test also shows that typed values are dropped.
    const char* answers[] = {"answer esc", "answer dialog 64 set 3=Changed set 4=100.00"};
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        HostRun run = Play("open disks\ncursor fmconfig.dat\n" + std::string(answer) + "\nkey F4\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        std::vector<std::string> results = F4Results(run);
        ASSERT_EQ(results.size(), 1u) << run.transcript;
        // The key counts as handled even when the dialog is given up.
        EXPECT_NE(results[0].find("-> 1"), std::string::npos) << results[0];
        Player after = Reload();
        EXPECT_EQ(Names(after, 0), Names(player, 0));
        // The number is compared besides the bytes, so that a file erased and stored again under
        // another number would show.
        EXPECT_EQ(after.memories[0].files[1].number, file.number);
        EXPECT_EQ(Content(0, after.memories[0].files[1]), original);
    }
}

TEST_F(FmEditor, WithoutAPresetsFileTheDefaultsAreShownAndStoredAtTheFront) {
    AddFile(0, "a.mp3", 100);
    AddFile(0, "b.mp3", 100);
    // The editor is reached from the plugins menu here, as there is no presets file to put the
    // cursor on.
    HostRun run = Play("answer menu 2\nanswer dialog " + std::to_string(SAVE_ITEM) + "\nopen plugins\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    for (int n = 1; n <= 20; ++n) {
        char name[16];
        snprintf(name, sizeof name, "Channel %02d", n);
        EXPECT_TRUE(ShowsText(run, NameItem(n), name)) << ItemLine(run, NameItem(n));
        EXPECT_TRUE(ShowsText(run, FrequencyItem(n), "08750")) << ItemLine(run, FrequencyItem(n));
    }
    Player after = Reload();
    // With no old place to return to, the new file goes before the others.
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{PRESET_FILE, "a.mp3", "b.mp3"}));
    EXPECT_EQ(Content(0, after.memories[0].files[0]), PresetBytes(DefaultPresets()));
}

// The upload fails after the player's file was erased: the original goes
// back, and when that fails too it stays on the local disk, where the user is
// told to find it.
// The local path that message 72 names, as the box's event line quotes it.
std::string KeptPath(const HostRun& run) {
    std::string lost = Msg(MFmLost);
    // Only the text before the path is known beforehand, so the line is recognised by what
    // precedes "%s".
    std::string head = "\"" + AsRecorded(lost.substr(0, lost.find("%s")));
    for (const std::string& line : EventLines(run, "MESSAGE ")) {
        size_t at = line.find(head);
        if (at == std::string::npos) continue;
        std::string path;
        // The path ends at the closing quote. A backslash is recorded doubled, so the first of
        // each pair is skipped: C:\\t in the line gives C:\t.
        for (size_t i = at + head.size(); i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\') ++i;
            path += line[i];
        }
        return path;
    }
    return "";
}

// Binary mode keeps the bytes as they are for the comparison. A file that cannot be opened gives
// an empty string.
std::string ReadAt(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_P(FmEditorOnBoth, AFailedUploadPutsTheOriginalBackOrKeepsItLocally) {
    // One fault hits the upload of the new presets, and putting the original back succeeds. With
    // two, that second upload fails as well and only the local copy is left.
    struct Case {
        int uploadFaults;
        int message;
        bool originalBack;
    } cases[] = {{1, MFmRestored, true}, {2, MFmLost, false}};
    AddFile(0, "a.mp3", 100);
    PlayerFile file = AddPresetFile(0, PRESET_FILE, PresetBytes(StationPresets()));
    AddFile(0, "b.mp3", 100);
    std::string original = Content(0, file);
    for (const Case& c : cases) {
        SCOPED_TRACE(Msg(c.message));
        player.faults.assign(c.uploadFaults, PlayerFault{FAULT_UPLOAD, 100, false});
        HostRun run = Play("open disks\ncursor fmconfig.dat\nanswer dialog " + std::to_string(SAVE_ITEM) +
                           " set 3=New\nanswer button 0\nkey F4\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        if (c.originalBack) {
            EXPECT_TRUE(run.InOrder({"MESSAGE flags=0x1 ", MessageShown(MFmTitle), MessageShown(c.message)}))
                << run.transcript;
        } else {
            std::string kept = KeptPath(run);
            ASSERT_FALSE(kept.empty()) << run.transcript;
            EXPECT_EQ(ReadAt(kept), original) << kept;
            // The kept copy stays on disk after the run, so the test removes it. The file goes
            // first, because a folder must be empty to be removed.
            DeleteFileA(kept.c_str());
            RemoveDirectoryA(kept.substr(0, kept.find_last_of('\\')).c_str());
        }
        Player after = Reload();
        PlayerFile stored;
        int place = -1;
        ASSERT_EQ(StoredFile(after, stored, place), c.originalBack) << run.transcript;
        if (c.originalBack) {
            EXPECT_EQ(place, 1);
            EXPECT_EQ(Content(0, stored), original);
        }
        // The neighbours stay at both ends, with or without the presets file between them.
        EXPECT_EQ(after.memories[0].files.front().name, "a.mp3");
        EXPECT_EQ(after.memories[0].files.back().name, "b.mp3");
        // The next case starts from the same player state, so the content under the old number has
        // to be there again.
        WriteContent(playerFolder, 0, file.number, original);
    }
}

// Saving needs a copy of the old presets first. Both ways of not getting one must end before the
// erase, with the file's name, number and bytes as they were.
TEST_F(FmEditor, WhenTheOldPresetsCannotBeKeptNothingIsReplaced) {
    struct Case {
        const char* why;
        bool downloadFault;
        bool missingTemp;
        int message;
    } cases[] = {{"download fails", true, false, MFmNoBackup}, {"no temporary folder", false, true, MFmNotSaved}};
    AddFile(0, "a.mp3", 100);
    PlayerFile file = AddPresetFile(0, PRESET_FILE, PresetBytes(StationPresets()));
    std::string original = Content(0, file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        player.faults.clear();
        if (c.downloadFault) player.faults.push_back(PlayerFault{FAULT_DOWNLOAD, 100, false});
        // Only "temp" is created below, so "missing" names a folder that does not exist. The
        // object has to live until the run is over, hence its place in the loop body.
        TempFolder temp(folder + (c.missingTemp ? "missing\\" : "temp\\"));
        CreateDirectoryA((folder + "temp").c_str(), nullptr);
        HostRun run = Play("open disks\ncursor fmconfig.dat\nanswer dialog " + std::to_string(SAVE_ITEM) +
                           " set 3=New\nanswer button 0\nkey F4\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        // Nothing could be read, so the dialog shows the defaults.
        EXPECT_TRUE(ShowsText(run, NameItem(1), "Channel 01")) << ItemLine(run, NameItem(1));
        EXPECT_TRUE(run.InOrder({"MESSAGE flags=0x1 ", MessageShown(MFmTitle), MessageShown(c.message)}))
            << run.transcript;
        Player after = Reload();
        EXPECT_EQ(Names(after, 0), Names(player, 0));
        EXPECT_EQ(after.memories[0].files[1].number, file.number);
        EXPECT_EQ(Content(0, after.memories[0].files[1]), original);
    }
}

// The temporary folder already holds a file of the very name the editor works with. It must be
// neither read as the player's presets nor overwritten or deleted.
TEST_F(FmEditor, AUsersOwnPresetsFileInTheTemporaryFolderIsLeftAlone) {
    AddPresetFile(0, PRESET_FILE, PresetBytes(StationPresets()));
    AddFile(0, "a.mp3", 100);
    Write("temp\\fmconfig.dat", "the user's own file");
    TempFolder temp(folder + "temp\\");
    HostRun run = Play("open disks\ncursor fmconfig.dat\nanswer dialog " + std::to_string(SAVE_ITEM) +
                       " set 3=Edited\nkey F4\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(ShowsText(run, NameItem(1), "Station 01")) << "the player's presets are shown";
    EXPECT_EQ(ReadLocal("temp\\fmconfig.dat"), "the user's own file");
    std::vector<std::string> left;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "temp\\*").c_str(), &data);
    // Without a handle the loop would read data that was never filled in.
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    do {
        std::string name = data.cFileName;
        if (name != "." && name != "..") left.push_back(name);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    // The user's file is the only entry allowed, so a working folder left behind fails the test
    // too.
    EXPECT_EQ(left, std::vector<std::string>{PRESET_FILE}) << "no workspace folder remains";

    std::vector<Preset> expected = StationPresets();
    expected[0].name = "Edited";
    // Only the first name was edited, yet saving tidies the other records: the bytes behind "Rock"
    // go, and 2000 becomes 1946.
    expected[2].name = "Rock";
    expected[19].tuning = 1946;
    Player after = Reload();
    PlayerFile stored;
    int place = -1;
    ASSERT_TRUE(StoredFile(after, stored, place));
    EXPECT_EQ(place, 0);
    EXPECT_EQ(Content(0, stored), PresetBytes(expected));
}

// F4 belongs to the editor on the presets file under the exact name the
// editor fetches: a file of that name in capitals is an ordinary file.
TEST_F(FmEditor, F4OpensTheEditorOnlyOnThePresetsFile) {
    AddFile(0, "a.mp3", 100);
    AddPresetFile(0, "FMCONFIG.DAT", PresetBytes(StationPresets()));
    Player before = player;
    // Entry 0 is "..", so the key is tried on a song, on the parent entry and on the name in
    // capitals, and none may open the dialog.
    HostRun run = Play("open disks\ncursor a.mp3\nkey F4\ncursor 0\nkey F4\ncursor FMCONFIG.DAT\nkey F4\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::vector<std::string> results = F4Results(run);
    ASSERT_EQ(results.size(), 3u) << run.transcript;
    EXPECT_NE(results[0].find("-> 0"), std::string::npos) << "a.mp3: " << results[0];
    EXPECT_NE(results[1].find("-> 0"), std::string::npos) << "..: " << results[1];
    EXPECT_NE(results[2].find("-> 0"), std::string::npos) << "FMCONFIG.DAT: " << results[2];
    EXPECT_TRUE(EventLines(run, "DIALOG x1=").empty()) << run.transcript;
    EXPECT_EQ(Names(Reload(), 0), Names(before, 0));
}

// A copy before leaves its totals behind; each step of the editor shows
// its own single bar.
TEST_F(FmEditor, EachStepOfTheEditorHasItsOwnTotals) {
    // Slow enough that each step's message is drawn before the step ends.
    player.speed = 4096;
    AddFile(0, "a.mp3", 100);
    AddPresetFile(0, PRESET_FILE, PresetBytes(StationPresets()));
    CreateDirectoryA((folder + "out").c_str(), nullptr);
    HostRun run = Play("open disks\ncursor a.mp3\nget out silent\ncursor fmconfig.dat\nanswer dialog " +
                       std::to_string(SAVE_ITEM) + "\nkey F4\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    // The script's lines are counted from 1 and the key is the sixth. Cutting there leaves out the
    // boxes of the copy before it; a line added to the script changes the number.
    size_t editor = run.transcript.find("SCRIPT 6: key F4");
    ASSERT_NE(editor, std::string::npos);
    // A run that holds only the cut transcript lets the usual helpers search just that part.
    HostRun steps;
    steps.transcript = run.transcript.substr(editor);
    std::vector<std::string> boxes = EventLines(steps, "PROGRESS ");
    // Download, erase and upload.
    ASSERT_GE(boxes.size(), 3u) << steps.transcript;
    for (const std::string& box : boxes) {
        size_t first = box.find("| --- |");
        ASSERT_NE(first, std::string::npos) << box;
        EXPECT_EQ(box.find("| --- |", first + 1), std::string::npos) << "a second bar: " << box;
    }
    // The titles follow the order of the work: the old file is fetched, then erased, then the new
    // one is sent.
    EXPECT_TRUE(steps.InOrder({"\"" + AsRecorded(Msg(MCopyTitle)) + "\"", "\"" + AsRecorded(Msg(MDeleteTitle)) + "\"",
                               "\"" + AsRecorded(Msg(MCopyTitle)) + "\""}));
}

}  // namespace

namespace {

// The old presets file that cannot be erased stays, alone: the new one is
// not stored beside it, and the user is told.
TEST_F(FmEditor, AnOldFileThatCannotBeErasedKeepsTheNewOneOff) {
    AddFile(0, "a.mp3", 100);
    PlayerFile old = AddPresetFile(0, PRESET_FILE, PresetBytes(StationPresets()));
    std::string original = Content(0, old);
    PlayerFault fault;
    fault.command = FAULT_ERASE;
    player.faults.push_back(fault);
    HostRun run = Play("open disks\ncursor fmconfig.dat\nanswer dialog " + std::to_string(SAVE_ITEM) +
                       "\nanswer button 0\nkey F4\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has(Quoted(Msg(MFmNotErased)))) << run.transcript;
    Player after = Reload();
    // A list with one presets file, still last, shows that no second one was added.
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"a.mp3", PRESET_FILE}));
    EXPECT_EQ(Content(0, after.memories[0].files[1]), original);
}

// The editor's steps are copies, whatever the operation before them was.
TEST_F(FmEditor, AfterAMoveTheEditorsStepsAreCopies) {
    AddFile(0, "a.mp3", 100);
    AddPresetFile(0, PRESET_FILE, PresetBytes(StationPresets()));
    CreateDirectoryA((folder + "out").c_str(), nullptr);
    HostRun run = Play("open disks\ncursor a.mp3\nget out move silent\ncursor fmconfig.dat\nanswer dialog " +
                       std::to_string(SAVE_ITEM) + "\nkey F4\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::string editor = run.transcript.substr(run.transcript.find("SCRIPT 6"));
    std::vector<std::string> boxes;
    // The leading line break ties the search to the start of a line, and each piece runs to the
    // next break, so one box is checked at a time.
    for (size_t at = editor.find("\nPROGRESS "); at != std::string::npos; at = editor.find("\nPROGRESS ", at + 1))
        boxes.push_back(editor.substr(at, editor.find('\n', at + 1) - at));
    ASSERT_FALSE(boxes.empty()) << editor;
    for (const std::string& box : boxes) {
        EXPECT_EQ(box.find(Quoted(Msg(MMoveTitle))), std::string::npos) << box;
        EXPECT_EQ(box.find(Msg(MVerbMove)), std::string::npos) << box;
    }
}

// The stored presets take the old file's place, and the order read back
// says whether they did: a refused move is told, Retry moves the file
// again, Cancel leaves it last.
TEST_F(FmEditor, ThePlaceOfTheStoredFileIsCheckedAndARefusedMoveTold) {
    // button is the answer to the failure message, 0 for Retry and 1 for Cancel, and names the
    // order expected afterwards.
    struct Case {
        int button;
        std::vector<std::string> names;
    } cases[] = {{0, {"a.mp3", PRESET_FILE, "b.mp3"}}, {1, {"a.mp3", "b.mp3", PRESET_FILE}}};
    AddFile(0, "a.mp3", 100);
    PlayerFile file = AddPresetFile(0, PRESET_FILE, PresetBytes(StationPresets()));
    AddFile(0, "b.mp3", 100);
    std::string original = Content(0, file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A single fault refuses the first move only, so the one after Retry goes through.
        player.faults = {{FAULT_MOVE, 0, false}};
        HostRun run = Play("open disks\ncursor fmconfig.dat\nanswer dialog " + std::to_string(SAVE_ITEM) +
                           "\nanswer button " + std::to_string(c.button) + "\nkey F4\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_TRUE(run.Has("help=\"Failure\" buttons=2 | " + MessageShown(MFmTitle) + " | " +
                            MessageShown(MFailOrderMove) + " | " + Quoted("MPIO:\\fmconfig.dat") + " | " +
                            MessageShown(MCauseRefused) + " | [&Retry] [&Cancel] -> " + std::to_string(c.button)))
            << run.transcript;
        Player after = Reload();
        EXPECT_EQ(Names(after, 0), c.names);
        // Both cases start from the same list, so the bytes the save replaced are written back
        // under the old number.
        WriteContent(playerFolder, 0, file.number, original);
    }
}

// An original of another size than 360 bytes that goes back after a failed
// upload is checked against its own size, and so kept, at its place.
TEST_F(FmEditor, AnOriginalOfAnotherSizeIsStoredBackWhole) {
    AddFile(0, "a.mp3", 100);
    // 360 bytes of records and 20 more make 380.
    std::string original = PresetBytes(StationPresets()) + std::string(20, 'x');
    AddPresetFile(0, PRESET_FILE, original);
    AddFile(0, "b.mp3", 100);
    // Only the upload of the new presets fails; the one that returns the original gets through.
    player.faults = {{FAULT_UPLOAD, 100, false}};
    HostRun run = Play("open disks\ncursor fmconfig.dat\nanswer dialog " + std::to_string(SAVE_ITEM) +
                       " set 3=New\nanswer button 0\nkey F4\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.InOrder({"MESSAGE flags=0x1 ", MessageShown(MFmTitle), MessageShown(MFmRestored)}))
        << run.transcript;
    Player after = Reload();
    PlayerFile stored;
    int place = -1;
    ASSERT_TRUE(StoredFile(after, stored, place)) << run.transcript;
    EXPECT_EQ(place, 1);
    EXPECT_EQ(stored.size, original.size());
    EXPECT_EQ(Content(0, stored), original);
}

// The TEST_P tests run only through this line; the plain FmEditor tests do not need it.
INSTANTIATE_ON_BOTH_BUILDS(FmEditorOnBoth);

}  // namespace
