// Random players, repeatable from a seed. Thousands go through the plugin's
// own listing, copy dialog and preset loader in this process, against the
// simulated library with a stand-in host; a few dozen go end to end through
// the scripted host. A failure names its seed:
//   MPIO_FUZZ_SEED=<seed> MPIO_FUZZ_PLAYERS=1   replays that player in process,
//   MPIO_FUZZ_SEED=<seed> --gtest_filter=*FuzzThroughHost*/0   through the host.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <fstream>

#include "core/mem.h"
#include "device/connection.h"
#include "device/device_panel.h"
#include "far1/panel_calls.h"
#include "far1/panel_records.h"
#include "hostile_checks.h"
#include "host/messages.h"
#include "ops/console_width.h"
#include "player_fixture.h"
#include "preset_model.h"
#include "random_player.h"
#include "sim/player_folder.h"
#include "tests/unit/fake_host.h"
#include "tools/fm_presets.h"

namespace {

// The default count for the in-process test. Each player takes the next seed, so a run covers this
// many consecutive seeds.
const int IN_PROCESS_PLAYERS = 5000;
const int HOST_PLAYERS = 24;
// Files above this size are listed, not copied, through the host.
const uint32_t HOST_COPY_LIMIT = 256 * 1024;
// The names CheckItems expects to find with the hidden attribute.
const char* const SystemNames[] = {"config.dat", "fmconfig.dat", "font.fon"};

// The length is passed explicitly, so the conversion does not stop at a zero byte, and an empty
// name skips the call.
std::string Oem(const std::string& ansi) {
    std::string oem = ansi;
    if (!oem.empty()) CharToOemBuffA(ansi.data(), &oem[0], static_cast<DWORD>(oem.size()));
    return oem;
}

// Built from the stored length, not up to a terminator, so the comparison covers the whole name.
std::string Text(const String& text) { return std::string(text.Data(), text.Length()); }

// A text of a fixed host field, which must end inside it.
std::string Field(const char* field, size_t size) {
    // Without a terminator strnlen returns size itself. The check then fails, and the text
    // returned still stays within the field.
    size_t length = strnlen(field, size);
    EXPECT_LT(length, size) << "an unterminated field";
    return std::string(field, length);
}

bool IsSystemName(const std::string& oemName) {
    // The sizes must match as well as the letters, whose case is ignored: CONFIG.DAT counts,
    // config.dat2 does not.
    for (const char* name : SystemNames)
        if (oemName.size() == strlen(name) && _strnicmp(oemName.c_str(), name, oemName.size()) == 0) return true;
    return false;
}

// How a packed date and time is classed, which decides what ExpectTime may demand of the panel.
enum Stamp { CALENDAR_TIME, NO_CALENDAR_TIME, DAY_PAST_MONTH_END };

// Unpacks a DOS stamp. The date holds the years since 1980 from bit 9, the month from bit 5 and
// the day below; the time holds the hour from bit 11, the minute from bit 5 and two-second units
// below. Date 22622 is 44 years, month 2, day 30: 30 February 2024, which is past that month's 29
// days and gives DAY_PAST_MONTH_END.
Stamp StampOf(unsigned date, unsigned time) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    unsigned year = 1980 + (date >> 9), month = (date >> 5) & 15, day = date & 31;
    // The month is checked here before it indexes the table of days. A count of 30 two-second
    // units would already be 60 seconds, so 29 is the last valid one.
    if (month < 1 || month > 12 || day < 1 || (time >> 11) > 23 || ((time >> 5) & 63) > 59 || (time & 31) > 29)
        return NO_CALENDAR_TIME;
    // Seven bits of year reach 2107, so the century rule matters: 2000 is a leap year, 2100 is
    // not.
    bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return day <= days[month - 1] + (month == 2 && leap) ? CALENDAR_TIME : DAY_PAST_MONTH_END;
}

// Windows refuses a day past the month's end; wine takes it into the next
// month. Either is a time the panel may show.
void ExpectTime(const FILETIME& utc, const PlayerFile& file) {
    // A day past the month's end is accepted without looking at the time, since the two systems
    // give different answers.
    Stamp stamp = StampOf(file.date, file.time);
    if (stamp == DAY_PAST_MONTH_END) return;
    if (stamp == NO_CALENDAR_TIME) {
        EXPECT_EQ(utc.dwLowDateTime | utc.dwHighDateTime, 0u) << "no calendar time gives the zero time";
        return;
    }
    FILETIME local;
    SYSTEMTIME shown;
    // The stamp holds local time and the entry holds UTC, so the entry is converted back before
    // its fields are compared.
    ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local) && FileTimeToSystemTime(&local, &shown));
    EXPECT_EQ(shown.wYear, 1980 + (file.date >> 9));
    EXPECT_EQ(shown.wMonth, (file.date >> 5) & 15);
    EXPECT_EQ(shown.wDay, file.date & 31);
    EXPECT_EQ(shown.wHour, file.time >> 11);
    EXPECT_EQ(shown.wMinute, (file.time >> 5) & 63);
    EXPECT_EQ(shown.wSecond, (file.time & 31) * 2);
}

// The expected text of a size line. The division drops the remainder, so 40000 bytes show as 39.
std::string KiloBytes(uint32_t bytes) {
    char text[80];
    snprintf(text, sizeof text, Msg(MInfoSizeKb).c_str(), static_cast<int>(bytes) / 1024);
    return text;
}

class FuzzInProcess : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Copies the message texts into the fake host, so that what the plugin shows can be
        // compared with Msg. Ids are taken as running from 0 without gaps: the first one Msg does
        // not know ends the loop.
        for (int id = 0; Msg(id).compare(0, 12, "<no message ") != 0; ++id) host.texts[id] = Msg(id);
        // Lets this process find DLLs in the simulator's folder. It has to be set before Present
        // creates the panel, which makes the connection.
        SetDllDirectoryA((BinFolder() + "..\\sim").c_str());
    }

    void TearDown() override {
        // The panel goes first, while the DLL folder is still set and before the base class cleans
        // up. It is null when a test never called Present.
        delete panel;
        SetDllDirectoryA(nullptr);
        PlayerTest::TearDown();
    }

    // The first player also makes the connection, which the others keep,
    // but for one that reports no memory at all: that may be a player
    // pulled out, which is connected again.
    void Present(const Player& made) {
        // The player must be in the folder before the panel is created or reads its listing again,
        // as both read what was saved here.
        ASSERT_TRUE(SavePlayer(playerFolder, made));
        // An absent card does not count, whatever capacity it was given.
        bool reportsMemory = made.memories[0].capacity != 0 || (!made.memories[1].absent && made.memories[1].capacity);
        if (!panel) {
            panel = new DevicePanel;
            ASSERT_TRUE(DeviceReady) << "the simulated player did not connect";
            connectedName = made.name.substr(0, 21);
        } else {
            panel->ReadListing();
            // The expected name follows a player only when a connection is made. After A connects,
            // an ordinary B is still shown under A's name; a player without memory replaces it.
            if (!reportsMemory) connectedName = made.name.substr(0, 21);
        }
    }

    // Entries must come in the order of ListedFiles. Index runs on through both memories, while
    // FileNumber is the player's own number. The name is kept twice, as the player gave it and
    // converted to OEM.
    void CheckEntries(const std::vector<ListedFile>& listed) {
        ASSERT_EQ(panel->Entries.count, static_cast<int>(listed.size()));
        for (size_t i = 0; i < listed.size(); ++i) {
            const DeviceEntry& entry = *panel->Entries.At(static_cast<int>(i));
            const PlayerFile& file = listed[i].file;
            EXPECT_EQ(entry.Memory, listed[i].memory);
            EXPECT_EQ(entry.Index, static_cast<int>(i));
            EXPECT_EQ(entry.FileNumber, file.number);
            EXPECT_EQ(entry.Size, file.size);
            EXPECT_EQ(Text(entry.AnsiName), file.name);
            EXPECT_EQ(Text(entry.Name), Oem(file.name));
            ExpectTime(entry.CreationTime, file);
        }
    }

    void CheckItems(const std::vector<ListedFile>& listed) {
        PluginPanelItem* items = nullptr;
        // Starts at -1 so that a call which never sets the count fails even for an empty listing.
        int count = -1;
        ASSERT_TRUE(FillFindData(*panel, &items, &count));
        ASSERT_EQ(count, static_cast<int>(listed.size()));
        for (int i = 0; i < count; ++i) {
            const FarFindData& data = items[i].FindData;
            std::string name = Oem(listed[i].file.name);
            // The host's field holds 260 bytes with the terminator, so a longer name is expected
            // cut to its first 259.
            EXPECT_EQ(Field(data.cFileName, sizeof data.cFileName), name.substr(0, 259));
            // Judged by the full name, not by the cut one.
            DWORD hidden = IsSystemName(name) ? FILE_ATTRIBUTE_HIDDEN : 0;
            EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE | hidden);
            EXPECT_EQ(data.nFileSizeLow, listed[i].file.size);
            EXPECT_EQ(data.nFileSizeHigh, 0u);
            // UserData is what ties a host item back to its panel entry.
            EXPECT_EQ(items[i].UserData, panel->Entries.At(i)->ItemId);
        }
        MemFree(items);
    }

    void CheckInformation(const Player& made) {
        OpenPluginInfo info = {};
        FillOpenPluginInfo(*panel, info);
        ASSERT_EQ(info.InfoLinesNumber, 8);
        // The results are dropped on purpose: Field itself checks that each text ends inside its
        // buffer.
        for (int i = 0; i < 8; ++i) {
            Field(info.InfoLines[i].Text, sizeof info.InfoLines[i].Text);
            Field(info.InfoLines[i].Data, sizeof info.InfoLines[i].Data);
        }
        // Compared with the name from the connection, not made.name, because later players share
        // the first one's connection.
        EXPECT_EQ(std::string(info.InfoLines[1].Data), connectedName);
        const PlayerMemory& internal = made.memories[0];
        const PlayerMemory& card = made.memories[1];
        EXPECT_EQ(std::string(info.InfoLines[3].Data), KiloBytes(internal.capacity));
        EXPECT_EQ(std::string(info.InfoLines[4].Data), KiloBytes(internal.FreeBytes()));
        EXPECT_EQ(std::string(info.InfoLines[6].Data), KiloBytes(card.absent ? 0 : card.capacity));
        EXPECT_EQ(std::string(info.InfoLines[7].Data), KiloBytes(card.absent ? 0 : card.FreeBytes()));
    }

    // The dialog's line that names the one file: the message around the
    // name, cut from the front to the console width less 30.
    void CheckOneFileLine(const std::string& line, const std::string& format, const std::string& oemName) {
        std::string prefix = format.substr(0, format.find("%s")), suffix = format.substr(format.find("%s") + 2);
        // Only the last 259 characters of a longer name can appear: one of 300 loses its first 41.
        std::string tail = oemName.substr(oemName.size() > 259 ? oemName.size() - 259 : 0);
        int width = ConsoleWidth() - 30;
        // On a console 80 wide at most 50 characters of the name are shown. A console narrower
        // than 30 gives 0, not a negative length.
        size_t shown = std::min(tail.size(), static_cast<size_t>(std::max(width, 0)));
        // A line too long for the field is not compared here. The caller has already checked that
        // it is terminated and shorter than 260.
        if (prefix.size() + shown + suffix.size() > 259) return;
        ASSERT_EQ(line.size(), prefix.size() + shown + suffix.size()) << line;
        EXPECT_EQ(line.substr(0, prefix.size()), prefix);
        EXPECT_EQ(line.substr(prefix.size() + shown), suffix);
        std::string middle = line.substr(prefix.size(), shown);
        // A name that fits must appear whole. A cut one is compared by its last two characters,
        // which leaves open how the cut is marked; with a width of 3 or less the first characters
        // are expected instead.
        if (shown == tail.size())
            EXPECT_EQ(middle, tail);
        else if (width > 3)
            EXPECT_EQ(middle.substr(middle.size() - 2), tail.substr(tail.size() - 2)) << "the name's end is shown";
        else
            EXPECT_EQ(middle, tail.substr(0, shown));
    }

    // The copy dialog on one item or all of them, left with Esc.
    void CheckCopyDialog(RandomPlayer& random, const std::vector<ListedFile>& listed) {
        if (listed.empty()) return;
        PluginPanelItem* items = nullptr;
        int count = 0;
        ASSERT_TRUE(FillFindData(*panel, &items, &count));
        int first = random.OneIn(3) ? 0 : static_cast<int>(random.Below(count));
        // All items are chosen only when first is 0, so items + first with chosen items stays
        // inside the array.
        int chosen = first == 0 && count > 1 && random.OneIn(2) ? count : 1;
        int move = random.OneIn(2);
        // The guard bytes follow the path directly, so a write past MAX_PATH changes them and is
        // noticed.
        struct {
            char path[MAX_PATH];
            unsigned char guard[16];
        } destination;
        std::string path = "C:\\" + random.Bytes(random.Below(200));
        lstrcpynA(destination.path, path.c_str(), MAX_PATH);
        memset(destination.guard, 0xAB, sizeof destination.guard);
        // Emptied so that the counts below cover this one call, not the players before it.
        host.dialogs.clear();
        host.messages.clear();

        EXPECT_EQ(GetHostFiles(*panel, items + first, chosen, move, destination.path, 0), 0);
        EXPECT_EQ(std::string(destination.path), path.substr(0, MAX_PATH - 1)) << "Esc leaves the destination";
        for (unsigned char guard : destination.guard) ASSERT_EQ(guard, 0xAB) << "written past the host's buffer";
        EXPECT_TRUE(host.messages.empty());
        ASSERT_EQ(host.dialogs.size(), 1u);
        // Item 0 is the title, item 1 the line naming the files and item 2 the destination.
        const std::vector<DialogRecord>& dialog = host.dialogs[0].items;
        ASSERT_EQ(dialog.size(), 6u);
        EXPECT_EQ(Field(dialog[0].Data, sizeof dialog[0].Data), Msg(move ? MMoveTitle : MCopyTitle));
        std::string line = Field(dialog[1].Data, sizeof dialog[1].Data);
        EXPECT_LT(line.size(), 260u);
        if (chosen == 1) {
            CheckOneFileLine(line, Msg(move ? MMoveOne : MCopyOne), Oem(listed[first].file.name));
        } else {
            char many[300];
            snprintf(many, sizeof many, Msg(move ? MMoveMany : MCopyMany).c_str(), chosen);
            EXPECT_EQ(line, many);
        }
        EXPECT_EQ(Field(dialog[2].Data, sizeof dialog[2].Data), std::string(destination.path));
        MemFree(items);
    }

    // Compares the loader with the model in LoadedPresets, byte for byte over the whole array.
    // Loading must succeed whatever the file's length or content.
    void CheckPresetLoader(RandomPlayer& random) {
        std::string file = random.Bytes(random.PresetLength());
        std::string path = folder + "presets.dat";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(path, std::ios::binary) << file;
        FmPreset presets[FM_PRESET_COUNT];
        DefaultFmPresets(presets);
        EXPECT_TRUE(LoadFmPresets(path.c_str(), presets));
        EXPECT_TRUE(std::string(reinterpret_cast<const char*>(presets), sizeof presets) == LoadedPresets(file))
            << "a presets file of " << file.size() << " bytes";
    }

    FakeHost host;
    DevicePanel* panel = nullptr;
    std::string connectedName;
};

TEST_F(FuzzInProcess, ListingCopyDialogAndPresetLoaderTakeAnyPlayer) {
    uint32_t seed = FuzzSeed();
    int players = FuzzPlayers(IN_PROCESS_PLAYERS);
    // Stops after the first player that fails, so the trace names the seed to replay.
    for (int i = 0; i < players && !HasFailure(); ++i, ++seed) {
        SCOPED_TRACE("replay with MPIO_FUZZ_SEED=" + std::to_string(seed) + " MPIO_FUZZ_PLAYERS=1");
        // One generator serves the player, the dialog and the presets file in turn. Adding or
        // reordering a draw changes what a known seed replays.
        RandomPlayer random(seed);
        Player made = random.Make(12);
        std::vector<ListedFile> listed = ListedFiles(made);
        Present(made);
        CheckEntries(listed);
        CheckItems(listed);
        CheckInformation(made);
        CheckCopyDialog(random, listed);
        CheckPresetLoader(random);
    }
}

TEST_F(FuzzInProcess, AMissingPresetsFileLeavesTheDefaults) {
    FmPreset presets[FM_PRESET_COUNT], defaults[FM_PRESET_COUNT];
    DefaultFmPresets(presets);
    DefaultFmPresets(defaults);
    // The load must report failure and leave the array as the caller filled it.
    EXPECT_FALSE(LoadFmPresets((folder + "none.dat").c_str(), presets));
    EXPECT_EQ(memcmp(presets, defaults, sizeof presets), 0);
}

class FuzzThroughHost : public HostileHostTest, public ::testing::WithParamInterface<int> {};

// The listing, a copy of every small file and, when the player has a
// presets file, the editor, saved or left.
TEST_P(FuzzThroughHost, TheHostSurvivesAndEveryFileIsCopiedWholeOrReported) {
    // The trace prints the sum of base seed and parameter, which is why a replay uses instance 0:
    // it adds nothing more.
    uint32_t seed = FuzzSeed() + GetParam();
    SCOPED_TRACE("replay with MPIO_FUZZ_SEED=" + std::to_string(seed) + " --gtest_filter=*FuzzThroughHost*/0");
    RandomPlayer random(seed);
    player = random.Make(6);
    std::vector<ListedFile> files = ListedFiles(player);
    std::string editor;
    bool save = random.OneIn(2);
    // Stops at the first presets file in either memory. File k lies under cursor k + 1, as the
    // panel's first item is not a file.
    for (size_t k = 0; k < files.size() && editor.empty(); ++k)
        if (files[k].file.name == "fmconfig.dat")
            editor = "cursor " + std::to_string(k + 1) + (save ? "\nanswer dialog 63" : "\nanswer esc") + "\nkey F4\n";
    HostRun run = CopyEach(editor, HOST_COPY_LIMIT);
    // A save that could not store the file says so in a box.
    if (!save || editor.empty() || HasMessageBox(SectionOf(run, "key F4"))) return;
    Player after = Reload();
    // Only the internal memory is searched, even when the edited file was on the card.
    for (const PlayerFile& file : after.memories[0].files) {
        if (file.name != "fmconfig.dat") continue;
        std::string stored = Content(0, file);
        ASSERT_EQ(stored.size(), 360u);
        for (int preset = 0; preset < 20; ++preset) {
            // Whatever the file held before, each frequency stored by a save must lie within these
            // limits.
            unsigned frequency = Frequency(stored, preset);
            EXPECT_TRUE(frequency >= 8750 && frequency <= 10800) << "preset " << preset + 1 << ": " << frequency;
        }
        return;
    }
    ADD_FAILURE() << "the saved presets file is not in the internal memory";
}

// Range leaves out its end, so the parameters are 0 to 23.
INSTANTIATE_TEST_SUITE_P(Seeds, FuzzThroughHost, ::testing::Range(0, HOST_PLAYERS));

}  // namespace
