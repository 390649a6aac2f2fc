/*
 * Opens the plugin's panel through the scripted host and checks what it shows: items, information
 * lines, title and language. A scenario fills the fixture's player in memory, Play writes it to
 * disk and runs the script, and the checks read the transcript by event prefix. Because Play
 * stores the player first, files and a missing card must be set before it. The last scenarios
 * cover calls that must give no panel and the settings that list the plugin in the host's menus.
 */
#include <gtest/gtest.h>

#include "host/messages.h"
#include "player_fixture.h"

namespace {

class PanelListing : public PlayerTest {};
// TEST_P scenarios of this suite run once per build. Those written with TEST_F on PanelListing
// have no parameter and keep the fixture's default, Build::Far1.
class PanelListingOnBoth : public OnBothBuilds<PanelListing> {};

TEST_P(PanelListingOnBoth, BothMemoriesInPlayingOrderWithTheInformationPanel) {
    AddFile(0, "b-first.mp3", 1536);
    AddFile(0, "a-second.mp3", 1023);
    AddFile(0, "FmConfig.Dat", 360);
    AddFile(1, "card.mp3", 3 << 20);
    player.name = "MPIO FL100 with a very long name";
    HostRun run = Play("open disks\nlist\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;

    std::vector<std::string> items = EventLines(run, "PITEM ");
    // Five items for four files: the panel puts ".." first, then the internal memory in the order
    // added, not by name, then the card.
    ASSERT_EQ(items.size(), 5u) << run.transcript;
    EXPECT_NE(items[0].find("name=\"..\""), std::string::npos);
    EXPECT_NE(items[1].find("name=\"b-first.mp3\" size=1536 attr=0x20 "), std::string::npos) << items[1];
    EXPECT_NE(items[2].find("name=\"a-second.mp3\" size=1023 attr=0x20 "), std::string::npos) << items[2];
    EXPECT_NE(items[3].find("name=\"FmConfig.Dat\" size=360 attr=0x22 "), std::string::npos) << items[3];
    EXPECT_NE(items[4].find("name=\"card.mp3\" size=3145728 attr=0x20 "), std::string::npos) << items[4];
    EXPECT_TRUE(run.Has("format=\"mpio\""));
    EXPECT_TRUE(run.Has("title=\" " + Msg(MPluginTitle) + " \""));

    std::vector<std::string> info = EventLines(run, "INFOLINE ");
    ASSERT_EQ(info.size(), 8u) << run.transcript;
    // Puts a number into the size message, so kb(8192) is the quoted text with 8192 in place of
    // %d. The position is looked up in the raw message but used in the recorded one, so the text
    // before %d must be equally long in both.
    auto kb = [](int value) { return "\"" + AsRecorded(Msg(MInfoSizeKb)).replace(Msg(MInfoSizeKb).find("%d"), 2, std::to_string(value)) + "\""; };
    EXPECT_NE(info[0].find("separator=1"), std::string::npos);
    // The player's name is kept to its first 21 characters.
    EXPECT_NE(info[1].find("data=\"MPIO FL100 with a ver\" separator=0"), std::string::npos) << info[1];
    EXPECT_NE(info[3].find("data=" + kb(8192)), std::string::npos) << info[3];
    // Free space rounds down to whole kilobytes: the three files take 2919 bytes, and (8388608 -
    // 2919) / 1024 gives 8189. The card needs no rounding, as 16384 - 3072 is 13312.
    EXPECT_NE(info[4].find("data=" + kb((8192 * 1024 - 1536 - 1023 - 360) / 1024)), std::string::npos) << info[4];
    EXPECT_NE(info[6].find("data=" + kb(16384)), std::string::npos) << info[6];
    EXPECT_NE(info[7].find("data=" + kb(13312)), std::string::npos) << info[7];
    EXPECT_TRUE(run.Has("live blocks after exit: 0")) << run.transcript;
}

TEST_P(PanelListingOnBoth, AnEmptyInternalMemoryStillListsTheCard) {
    AddFile(1, "card.mp3", 100);
    HostRun run = Play("open disks\nlist\n");
    std::vector<std::string> items = EventLines(run, "PITEM ");
    ASSERT_EQ(items.size(), 2u) << run.transcript;
    EXPECT_NE(items[1].find("name=\"card.mp3\""), std::string::npos);
    std::vector<std::string> info = EventLines(run, "INFOLINE ");
    ASSERT_EQ(info.size(), 8u);
    EXPECT_EQ(info[3].find("data=\"\""), std::string::npos) << "sizes are shown: " << info[3];
}

TEST_P(PanelListingOnBoth, WithoutACardTheCardsSizesAreZero) {
    AddFile(0, "song.mp3", 100);
    player.memories[1].absent = true;
    HostRun run = Play("open disks\nlist\n");
    std::vector<std::string> items = EventLines(run, "PITEM ");
    ASSERT_EQ(items.size(), 2u) << run.transcript;
    std::vector<std::string> info = EventLines(run, "INFOLINE ");
    ASSERT_EQ(info.size(), 8u);
    std::string zero = Msg(MInfoSizeKb);
    zero.replace(zero.find("%d"), 2, "0");
    EXPECT_NE(info[6].find("data=\"" + AsRecorded(zero) + "\""), std::string::npos) << info[6];
    EXPECT_NE(info[7].find("data=\"" + AsRecorded(zero) + "\""), std::string::npos) << info[7];
}

// With the host's interface in Russian the plugin speaks Russian: the host
// picks the CP866 language file, whose messages keep their numbers.
TEST_F(PanelListing, TheRussianLanguageFileServesTheSameMessages) {
    AddFile(0, "song.mp3", 100);
    // RussianInterfaceOption writes the language to the registry while the arguments are built, so
    // the key is there before the host starts.
    HostRun run = Play("open disks\nlist\n", true, RussianInterfaceOption());
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has("file=\"MpioRus.lng\"")) << run.transcript;
    EXPECT_FALSE(run.Has("HOST WARNING")) << run.transcript;
    // Message 11, "MPIO player" in CP866.
    EXPECT_TRUE(run.Has("title=\" \x8F\xAB\xA5\xA5\xE0 MPIO \"")) << run.transcript;
    EXPECT_EQ(EventLines(run, "INFOLINE ").size(), 8u);
}

// 4, the command line with the plugin's prefix, opens the panel.
TEST_F(PanelListing, OtherOpenPlacesGiveNoPanelAndDoNotTouchThePlayer) {
    HostRun run = Play("open 2\nopen 3\nopen 5\nopen 6\n");
    for (int from : {2, 3, 5, 6})
        EXPECT_TRUE(run.Has("OpenPlugin(" + std::to_string(from) + ", 0) -> INVALID_HANDLE_VALUE")) << from;
    // The connecting message would appear had the plugin gone to the player.
    EXPECT_FALSE(run.Has(AsRecorded(Msg(MConnecting)))) << run.transcript;
}

TEST_F(PanelListing, ListedInBothMenusByDefaultAndInNeitherWithBothSettingsOff) {
    HostRun run = Play("info\n");
    std::string title = "\"" + AsRecorded(Msg(MPluginTitle)) + "\"";
    // The host asks once after start-up and once for the script's line.
    std::vector<std::string> info = EventLines(run, "GetPluginInfo ");
    ASSERT_EQ(info.size(), 2u) << run.transcript;
    EXPECT_NE(info[1].find("disks=[" + title + "] hotkeys=[0] plugins=[" + title + "] config=[" + title + "]"),
              std::string::npos)
        << info[1];

    // Changed settings count from the next Play, which runs the host anew, so the events are read
    // again from the new run.
    SetSetting("AddToDisksMenu", 0);
    SetSetting("AddToPluginsMenu", 0);
    run = Play("info\n");
    info = EventLines(run, "GetPluginInfo ");
    ASSERT_EQ(info.size(), 2u);
    EXPECT_NE(info[1].find("disks=[] hotkeys=[] plugins=[] config=[" + title + "]"), std::string::npos) << info[1];
}

INSTANTIATE_ON_BOTH_BUILDS(PanelListingOnBoth);

}  // namespace
