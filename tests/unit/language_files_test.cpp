/*
 * Checks the two language files against the message numbers used in the code. The bytes of a file
 * are split into lines, the quoted lines become texts, and a text's position in that list is its
 * message number, so a line lost or doubled shifts each text after it. The parameterized tests run
 * on both files and look at the count, the empty places, the percent signs and the widths. The
 * plain tests compare the two files, check their character sets and try the reading rules on
 * made-up lines.
 */
#include <gtest/gtest.h>

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "host/messages.h"

#include "source_files.h"

namespace {

// A carriage return counts as a blank: left at the end of a line, it would keep Unquote from
// seeing the closing quote. A line of blanks alone gives the empty text, as npos must not reach
// substr.
std::string Trim(const std::string& line) {
    const char* blanks = " \t\r";
    size_t first = line.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

// The host's reading: only trimmed lines that start with a quote are
// messages; the closing quote goes, and the escapes are undone.
std::string Unquote(const std::string& line) {
    // The line must start with a quote: substr(1) drops the first character unseen and would throw
    // on an empty line.
    std::string body = line.substr(1);
    if (!body.empty() && body.back() == '"') body.pop_back();
    std::string text;
    for (size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        char next = i + 1 < body.size() ? body[i + 1] : 0;
        // The two strings run in parallel: 'n' is at position 2 of the first, and plain[2] is the
        // line feed. An unknown escape such as \q falls through to the last branch and keeps its
        // backslash. At the end of the body next is 0, so a final backslash stays as well.
        if (c == '\\' && next && std::string("\\\"nrtb").find(next) != std::string::npos) {
            const char* plain = "\\\"\n\r\t\b";
            text += plain[std::string("\\\"nrtb").find(next)];
            ++i;
        } else if (c == '"' && next == '"') {
            text += '"';
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}

std::vector<std::string> Messages(const std::string& bytes) {
    std::vector<std::string> messages;
    for (const std::string& line : Lines(bytes)) {
        std::string trimmed = Trim(line);
        // An empty pair of quotes is still pushed, because it takes up a number; comments, blank
        // lines and the language line take none.
        if (!trimmed.empty() && trimmed[0] == '"') messages.push_back(Unquote(trimmed));
    }
    return messages;
}

// The highest number of host/messages.h: the language files must reach it.
int LastMessageId() {
    std::string header = ReadBytes(SourcePath("host/messages.h"));
    int last = -1;
    for (size_t at = header.find('='); at != std::string::npos; at = header.find('=', at + 1)) {
        size_t digits = header.find_first_not_of(' ', at + 1);
        // Only an '=' followed by a digit, with or without spaces between, counts. atoi stops at
        // the first character that is no digit, so "= 17," gives 17. If no number is found, the
        // result stays -1.
        if (digits == std::string::npos || !isdigit(static_cast<unsigned char>(header[digits]))) continue;
        last = std::max(last, atoi(header.c_str() + digits));
    }
    return last;
}

// The conversions of a wsprintf format, one letter each ("%02d" is 'd');
// a "%%" is a literal percent. Sets stray when a '%' ends the text.
std::string Conversions(const std::string& text, bool& literalPercent, bool& stray) {
    std::string found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            literalPercent = true;
            ++i;
            continue;
        }
        // Skips flags, width, precision and size letters, so "%-5lu" gives 'u'. A lone percent as
        // in "50% of" gives a space, which no entry of the table holds, so the comparison fails.
        size_t j = text.find_first_not_of("-#0123456789.lh", i + 1);
        if (j == std::string::npos) {
            stray = true;
            break;
        }
        found += text[j];
        i = j;
    }
    return found;
}

// The values that the plugin fills into each formatted message, in order.
const std::map<int, std::string>& FormattedMessages() {
    // The order counts, since wsprintf takes its arguments by position: a translation that turned
    // "ds" into "sd" would read a number as a text pointer. A message that gains or loses a value
    // needs its entry changed here too.
    static const std::map<int, std::string> table = {
        {MInfoSizeKb, "d"},      {MProgressTimes, "ddddddd"}, {MCopyOne, "s"},
        {MCopyMany, "d"},        {MMoveOne, "s"},             {MMoveMany, "d"},
        {MDeleteOne, "s"},       {MDeleteMany, "d"},          {MFormatQuestion, "s"},
        {MLibraryMissing, "s"},  {MUnsafeName, "s"},          {MFmLost, "s"},
        {MNoRoomForBoth, "s"},   {MFmTooLarge, "d"},
        {MArrangeMoving, "dd"},  {MPlaylistUnreadable, "s"},  {MPlaylistUnmatched, "d"},
        {MPlaylistMore, "d"},    {MMoveFailedMore, "d"},      {MPlaylistNotSaved, "s"},
        {MCauseMemoryFull, "s"}, {MCauseShortCopy, "uu"},     {MSystemError, "u"},
        {MFileSizeBytes, "s"},       {MProgressTimesEarly, "ddd"},
        {MSyncSource, "s"},          {MSyncMemory, "s"},           {MSyncToCopy, "ds"},
        {MSyncThere, "d"},           {MSyncOnlyOnPlayer, "ds"},    {MSyncFreeAfter, "s"},
        {MSyncFreeKeeping, "s"},     {MSyncFreeRemoving, "s"},     {MSyncShort, "s"},
        {MSyncShortKeeping, "s"},    {MSyncRemoveQuestion, "d"},   {MSyncListCopy, "s"},
        {MSyncListReplace, "s"},     {MSyncListOnly, "s"},         {MSyncCopied, "d"},
        {MSyncFetched, "d"},         {MSyncRemoved, "d"},          {MSyncSkipped, "d"},
        {MSyncLeft, "d"},            {MSyncKept, "d"},
        {MCharNotInCodePage, "s"}, {MNameForbidden, "s"},       {MNameIsDevice, "s"},        {MNameTaken, "s"},
        {MDeviceProcessMissing, "s"},
        {MOverwriteNew, "ss"},     {MOverwriteExisting, "ss"},
    };
    return table;
}

// Shown through wsprintf without values: a percent sign must be doubled.
bool IsInfoLabel(int id) { return id >= MInfoPlayer && id <= MInfoFree; }

bool IsUnused(int id) {
    // A number that gets a text has to leave this list, and one whose text goes has to join it, as
    // the test compares both ways.
    static const int unused[] = {MUnused45, MUnused46, MUnused49, MUnused50, MUnused53, MUnused58,
                                 MUnused59, MUnused61, MUnused70, MUnused78, MUnused79, MUnused95};
    for (int number : unused)
        if (number == id) return true;
    return false;
}

struct LanguageCase {
    const char* file;
    const char* header;  // in the file's own code page
};

class LanguageFile : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override {
        bytes = ReadBytes(SourcePath(GetParam().file));
        // After a fatal failure in SetUp gtest skips the test body, so no test goes on with an
        // unread file.
        ASSERT_FALSE(bytes.empty()) << "cannot read " << SourcePath(GetParam().file);
        messages = Messages(bytes);
    }
    std::string bytes;
    std::vector<std::string> messages;
};

TEST_P(LanguageFile, StartsWithItsLanguageLine) {
    // Compared byte for byte after trimming, so a byte order mark in front of the line would fail
    // here.
    EXPECT_EQ(Trim(Lines(bytes)[0]), GetParam().header);
}

TEST_P(LanguageFile, HoldsEveryMessageNumber) {
    int last = LastMessageId();
    ASSERT_GE(last, MFmFrequencyColumn);
    // The numbers start at 0, so a highest number of 99 calls for 100 texts.
    EXPECT_EQ(static_cast<int>(messages.size()), last + 1);
}

// Empty unused places show at once when a line goes missing or doubles.
TEST_P(LanguageFile, OnlyTheUnusedNumbersAreEmpty) {
    for (int id = 0; id < static_cast<int>(messages.size()); ++id)
        EXPECT_EQ(messages[id].empty(), IsUnused(id)) << "message " << id << ": \"" << messages[id] << "\"";
}

TEST_P(LanguageFile, FormatsHoldExactlyTheirValuesAndNoOtherTextAPercentSign) {
    for (int id = 0; id < static_cast<int>(messages.size()); ++id) {
        SCOPED_TRACE("message " + std::to_string(id) + ": \"" + messages[id] + "\"");
        // Conversions sets these flags but does not clear them, so they start as false for each
        // message.
        bool literalPercent = false, stray = false;
        std::string found = Conversions(messages[id], literalPercent, stray);
        auto formatted = FormattedMessages().find(id);
        EXPECT_FALSE(stray);
        if (formatted != FormattedMessages().end()) {
            EXPECT_EQ(found, formatted->second);
        } else {
            EXPECT_EQ(found, "");
            // Through wsprintf "%%" prints one percent sign, but a text shown as it is would print
            // both, so there even a doubled sign fails.
            if (!IsInfoLabel(id)) {
                EXPECT_FALSE(literalPercent) << "a text shown as it is";
            }
        }
    }
}

TEST_P(LanguageFile, BarGlyphsAreTwoDifferentBlockCharacters) {
    ASSERT_GT(static_cast<int>(messages.size()), MBarGlyphs);
    const std::string& glyphs = messages[MBarGlyphs];
    ASSERT_GE(glyphs.size(), 2u);
    // A plain char may be signed, and a byte such as 0xB0 would then be negative and miss the
    // range below.
    unsigned char done = glyphs[0], rest = glyphs[1];
    EXPECT_NE(done, rest);
    for (unsigned char glyph : {done, rest}) {
        EXPECT_GE(glyph, 0xB0) << "a box-drawing or block glyph of the OEM code page";
        EXPECT_LE(glyph, 0xDF);
    }
}

// The preset editor's header puts them over columns of 16 and 7.
TEST_P(LanguageFile, EditorColumnTitlesFitTheirColumns) {
    ASSERT_GT(static_cast<int>(messages.size()), MFmFrequencyColumn);
    EXPECT_LE(messages[MFmNameColumn].size(), 16u);
    EXPECT_LE(messages[MFmFrequencyColumn].size(), 7u);
}

// The test names follow the order of the values: index 0 is English, any other is Russian. gtest
// wants distinct names, so a third file needs a name of its own.
INSTANTIATE_TEST_SUITE_P(
    Files, LanguageFile,
    ::testing::Values(LanguageCase{"lang/MpioEng.lng", ".Language=English,English"},
                      LanguageCase{"lang/MpioRus.lng", ".Language=Russian,Russian (\x90\xE3\xE1\xE1\xAA\xA8\xA9)"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.index ? "Russian" : "English"); });

TEST(LanguageFiles, HoldTheSameNumberOfMessages) {
    EXPECT_EQ(Messages(ReadBytes(SourcePath("lang/MpioEng.lng"))).size(),
              Messages(ReadBytes(SourcePath("lang/MpioRus.lng"))).size());
}

// The host shows the bytes as they are, in the OEM code page: CP866 for
// Russian, where Cyrillic lies in 0x80..0xAF and 0xE0..0xF1.
TEST(LanguageFiles, RussianIsWrittenInCodePage866) {
    ExpectCodePage866(ReadBytes(SourcePath("lang/MpioRus.lng")), 100);
}

TEST(LanguageFiles, EnglishIsPlainTextApartFromTheBoxGlyphs) {
    std::vector<std::string> messages = Messages(ReadBytes(SourcePath("lang/MpioEng.lng")));
    for (int id = 0; id < static_cast<int>(messages.size()); ++id) {
        if (id == MBarGlyphs || id == MColumnLine) continue;
        // The loop variable is unsigned because a signed char above 0x7F would be negative and
        // pass as less than 0x80.
        for (unsigned char c : messages[id]) EXPECT_LT(c, 0x80) << "message " << id;
    }
}

// The host's reading rules themselves, on made-up lines.
TEST(LanguageFileReading, FollowsTheHostsRules) {
    std::string file =
        ".Language=English,English\r\n"
        "// a comment\r\n"
        "\r\n"
        "   \"indented\"  \r\n"
        "\"Say \\\"hi\\\" to C:\\\\TEMP\"\r\n"
        "\"doubled \"\" quote\"\r\n"
        "\"no closing quote\r\n"
        "\"\"\r\n"
        "not a message\r\n";
    // Five of the nine lines are messages. The missing closing quote costs nothing, and the empty
    // pair of quotes gives the empty text at the end.
    std::vector<std::string> expected = {"indented", "Say \"hi\" to C:\\TEMP", "doubled \" quote", "no closing quote",
                                         ""};
    EXPECT_EQ(Messages(file), expected);
}

}  // namespace
