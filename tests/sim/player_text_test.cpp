/*
 * Checks the text form of a simulated player in both directions. ParsePlayer fills a Player from
 * lines of text or returns false with a message that names the line, and FormatPlayer writes a
 * Player as text that must read back the same. The tests go from a full description and the
 * default values through the number limits and name bytes to a table of refused texts.
 */
#include <gtest/gtest.h>

#include "sim/player_text.h"

// One text with nearly every kind of line, together with what may surround them: a comment line, a
// comment behind a value, an empty line, hexadecimal numbers and a name without quotes. The
// expectations follow the order of the lines.
TEST(PlayerText, HandWrittenDescriptionReads) {
    const char* text =
        "# a player\n"
        "name \"MPIO FL100\"\n"
        "speed 1000   # slow\n"
        "chunk 512\n"
        "connect_failures 2\n"
        "connect_delay_ms 30\n"
        "notify_delay_ms 40\n"
        "closing_ms 50\n"
        "replug 2\n"
        "fault download 100000 unplug\n"
        "fault upload 7 truncate unplug\n"
        "fault any 0\n"
        "fault move 3\n"
        "fault find 1 exit\n"
        "fault erase 0 hang\n"
        "fault findnext 2 unplug\n"
        "position_calls 4\n"
        "\n"
        "memory 0 capacity 1048576\n"
        "memory 1 capacity 4096 free 100 absent\n"
        "file 0 7 \"song.mp3\" date 0x3021 time 0x6000 size 12345\n"
        "file 0 2 bare.mp3\n";
    Player player;
    std::string error;
    ASSERT_TRUE(ParsePlayer(text, player, error)) << error;
    EXPECT_EQ(player.name, "MPIO FL100");
    EXPECT_EQ(player.speed, 1000u);
    EXPECT_EQ(player.chunk, 512u);
    EXPECT_EQ(player.connectFailures, 2u);
    EXPECT_EQ(player.connectDelayMs, 30u);
    EXPECT_EQ(player.notifyDelayMs, 40u);
    EXPECT_EQ(player.closingMs, 50u);
    // The text has no line for this, so it shows the default.
    EXPECT_FALSE(player.unplugged);
    EXPECT_EQ(player.replug, 2u);
    EXPECT_EQ(player.positionCalls, 4u);
    ASSERT_EQ(player.faults.size(), 7u);
    EXPECT_EQ(player.faults[0].command, FAULT_DOWNLOAD);
    // The number behind the command lands in afterBytes whatever the command is. For this download
    // it counts bytes, for the move fault below it counts moves.
    EXPECT_EQ(player.faults[0].afterBytes, 100000u);
    EXPECT_TRUE(player.faults[0].unplug);
    EXPECT_FALSE(player.faults[0].truncate);
    EXPECT_EQ(player.faults[1].command, FAULT_UPLOAD);
    EXPECT_TRUE(player.faults[1].unplug);
    EXPECT_TRUE(player.faults[1].truncate);
    EXPECT_EQ(player.faults[2].command, FAULT_ANY);
    EXPECT_FALSE(player.faults[2].unplug);
    EXPECT_EQ(player.faults[3].command, FAULT_MOVE);
    EXPECT_EQ(player.faults[3].afterBytes, 3u);
    EXPECT_FALSE(player.faults[3].exit || player.faults[3].hang);
    EXPECT_EQ(player.faults[4].command, FAULT_FIND);
    EXPECT_TRUE(player.faults[4].exit);
    EXPECT_EQ(player.faults[5].command, FAULT_ERASE);
    EXPECT_TRUE(player.faults[5].hang);
    EXPECT_EQ(player.faults[6].command, FAULT_FIND_NEXT);
    EXPECT_EQ(player.faults[6].afterBytes, 2u);
    EXPECT_TRUE(player.faults[6].unplug);
    EXPECT_EQ(player.memories[0].capacity, 1048576u);
    EXPECT_FALSE(player.memories[0].absent);
    EXPECT_TRUE(player.memories[1].absent);
    // The word free decides this value: memory 1 lists no files, yet 100 and not its capacity of
    // 4096 is reported.
    EXPECT_EQ(player.memories[1].FreeBytes(), 100u);
    ASSERT_EQ(player.memories[0].files.size(), 2u);
    const PlayerFile& song = player.memories[0].files[0];
    EXPECT_EQ(song.number, 7u);
    EXPECT_EQ(song.name, "song.mp3");
    EXPECT_EQ(song.date, 0x3021u);
    EXPECT_EQ(song.time, 0x6000u);
    EXPECT_EQ(song.size, 12345u);
    EXPECT_EQ(player.memories[0].files[1].name, "bare.mp3");
}

// 4294967295 is the largest value of 32 bits and 65535 the largest file number, and both are still
// accepted, as are file number 0 and the prefix 0X in capitals. File 65535 stands in both memories
// without a clash, because a number has to be unique only within its own memory.
TEST(PlayerText, NumbersReachTheirLimitsAndEachMemoryHasItsOwnFileNumbers) {
    Player player;
    std::string error;
    ASSERT_TRUE(ParsePlayer("speed 4294967295\nchunk 0XFFFFFFFF\nfile 1 65535 a\nfile 0 65535 b\nfile 0 0 c\n", player,
                            error))
        << error;
    EXPECT_EQ(player.speed, 4294967295u);
    EXPECT_EQ(player.chunk, 4294967295u);
    ASSERT_EQ(player.memories[0].files.size(), 2u);
    EXPECT_EQ(player.memories[0].files[0].number, 65535u);
    EXPECT_EQ(player.memories[1].files[0].number, 65535u);
}

// Empty text is valid and leaves the defaults. Memory 1 then has no capacity but is not absent,
// unlike in MakePlayer, which marks a card of capacity 0 as absent.
TEST(PlayerText, EmptyTextIsThePlainDefaultPlayer) {
    Player player;
    std::string error;
    ASSERT_TRUE(ParsePlayer("", player, error));
    EXPECT_EQ(player.speed, 0u);
    EXPECT_EQ(player.chunk, 32768u);
    EXPECT_FALSE(player.memories[1].absent);
    EXPECT_EQ(player.memories[1].capacity, 0u);
}

// Formats a player with awkward names, extreme numbers and varied faults, parses the text and
// formats the result again. Comparing the two texts covers whatever FormatPlayer writes; the
// single checks after that make sure that names and fault flags arrived in the right fields.
TEST(PlayerText, EveryNameByteSurvivesTheRoundTrip) {
    Player player;
    std::string allBytes;
    // The counter is an int because an unsigned char would never reach 256 and the loop would not
    // end. Byte 0 is left out, which gives 255 bytes.
    for (int c = 1; c < 256; ++c) allBytes += static_cast<char>(c);
    player.name = "say \"hi\" \\ \x7F\xFF";
    player.memories[0].files.push_back({1, allBytes, 0x3021, 0x6000, 255});
    // 1035 bytes is the longest name that is accepted; OverlongNameIsRefused tries one byte more.
    player.memories[0].files.push_back({2, std::string(1035, '\xE4'), 0, 0, 0});
    // Without its quotes this name would read as a comment. The number, date, time and size are
    // the largest their fields accept.
    player.memories[1].files.push_back({65535, "#not a comment", 0xFFFF, 0xFFFF, 0xFFFFFFFF});
    // The values fill a fault by position: command, afterBytes, unplug, truncate, front, unstored,
    // exit, hang. {FAULT_UPLOAD, 4, false, true, true} is thus an upload fault that truncates and
    // stores in front, without unplugging. A new field put between these would shift the meaning
    // of the values behind it.
    player.faults.push_back({FAULT_FORMAT, 7, true});
    player.faults.push_back({FAULT_MOVE, 2, false});
    player.faults.push_back({FAULT_DOWNLOAD, 3, false, true});
    player.faults.push_back({FAULT_UPLOAD, 4, false, true, true});
    player.faults.push_back({FAULT_UPLOAD, 5, true, false, false, true});
    player.faults.push_back({FAULT_RENAME, 6, false});
    player.faults.push_back({FAULT_FIND, 1, false, false, false, false, true, false});
    player.faults.push_back({FAULT_ANY, 2, true, false, false, false, false, true});
    player.unplugged = true;
    player.replug = 3;
    player.notifyDelayMs = 7;
    player.closingMs = 8;
    player.positionCalls = 9;
    std::string text = FormatPlayer(player);
    // These four bytes all occur in allBytes, so finding none of them in the text shows that they
    // were written in another form.
    EXPECT_EQ(text.find_first_of(std::string("\x7F\x80\xFF\t", 4)), std::string::npos) << "plain ASCII lines";
    Player back;
    std::string error;
    ASSERT_TRUE(ParsePlayer(text, back, error)) << error;
    EXPECT_EQ(FormatPlayer(back), text);
    EXPECT_EQ(back.memories[0].files[0].name, allBytes);
    EXPECT_EQ(back.name, player.name);
    ASSERT_EQ(back.faults.size(), 8u);
    EXPECT_TRUE(back.faults[6].command == FAULT_FIND && back.faults[6].exit && !back.faults[6].hang);
    EXPECT_TRUE(back.faults[7].hang && back.faults[7].unplug && !back.faults[7].exit);
    EXPECT_TRUE(back.faults[3].front && back.faults[3].truncate && !back.faults[3].unstored);
    EXPECT_TRUE(back.faults[4].unstored && back.faults[4].unplug && !back.faults[4].front);
    EXPECT_EQ(back.faults[5].command, FAULT_RENAME);
}

TEST(PlayerText, RawHighBytesInQuotesAreTakenAsTheyAre) {
    Player player;
    std::string error;
    // In a C++ literal a hexadecimal escape takes in every hexadecimal digit that follows. The
    // space and the dot end these two, where a letter from a to f would have become part of the
    // byte.
    ASSERT_TRUE(ParsePlayer("file 0 1 \"\xE4 \xFC.mp3\"\n", player, error)) << error;
    EXPECT_EQ(player.memories[0].files[0].name, "\xE4 \xFC.mp3");
}

// The error is only a piece of the expected message, so a case need not repeat the whole wording.
// Where it begins with a line number, that is checked too.
struct BadText {
    const char* text;
    const char* error;
};

class PlayerTextErrors : public ::testing::TestWithParam<BadText> {};

TEST_P(PlayerTextErrors, NameTheLineAndTheFault) {
    Player player;
    std::string error;
    EXPECT_FALSE(ParsePlayer(GetParam().text, player, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayerTextErrors,
    ::testing::Values(BadText{"speed fast", "line 1: a number"}, BadText{"speed -1", "line 1: a number"},
                      BadText{"speed +1", "a number"}, BadText{"speed 4294967296", "a number"},
                      BadText{"speed 0x", "a number"}, BadText{"speed 0x1G", "a number"},
                      BadText{"file 1 9 \"a\"\nfile 0 9 \"b\"\nfile 1 9 \"c\"", "line 3: file number used twice"},
                      BadText{"name \"x\"\nspeeed 3", "line 2: unknown line \"speeed\""},
                      BadText{"name \"open", "missing closing quote"}, BadText{"name \"a\\x00\"", "bad escape"},
                      BadText{"name \"a\\n\"", "bad escape"}, BadText{"memory 2 capacity 5", "a number up to 1"},
                      BadText{"memory 0 size 5", "capacity N, free N or absent"},
                      BadText{"file 0 1 \"a\"\nfile 0 1 \"b\"", "line 2: file number used twice"},
                      BadText{"file 0 70000 \"a\"", "a number up to 65535"},
                      BadText{"file 0 1 \"a\" date 0x10000", "a number up to 65535"},
                      BadText{"file 0 1 \"a\" colour 3", "date N, time N or size N"},
                      BadText{"fault copy 5", "download, upload, erase, format, any, move, rename, find or findnext"},
                      BadText{"fault erase 5 later", "only \"unplug\", \"truncate\", \"front\", \"unstored\", \"exit\""},
                      BadText{"fault find 0", "a find fault exits or hangs"},
                      BadText{"fault download 0 exit hang", "either exits or hangs"},
                      BadText{"fault upload 0 front hang", "exits or hangs reports nothing"},
                      BadText{"fault download 5 front", "only an upload can store in front"},
                      BadText{"fault any 5 unstored", "only an upload can store in front"},
                      BadText{"fault erase 5 truncate", "only a download or an upload"}, BadText{"chunk 0", "chunk 0"},
                      BadText{"unplugged 2", "a number up to 1"}, BadText{"speed 1 2", "unexpected \"2\""},
                      BadText{"file 0 1", "a text expected"}));

TEST(PlayerText, OverlongNameIsRefused) {
    Player player;
    std::string error;
    // The name is one byte over the limit, and the message has to state that limit.
    EXPECT_FALSE(ParsePlayer("file 0 1 \"" + std::string(1036, 'a') + "\"", player, error));
    EXPECT_NE(error.find("longer than 1035"), std::string::npos) << error;
}
