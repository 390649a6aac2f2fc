/*
 * Checks how the names of local files written during a call are remembered and compared, and how a
 * number is put into a name. The comparison tests add names to WrittenNames and ask Holds about
 * other spellings, with the file functions set to OEM around each test. The numbering test needs
 * no such setting and works on plain texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "ops/local_names.h"

namespace {

// Whether a call that wrote a is to take b for the same local file.
bool SameLocalName(const char* a, const char* b) {
    // A fresh set for each pair, so an earlier name cannot answer for this one.
    WrittenNames written;
    written.Add(a);
    return written.Holds(b);
}

// The names come in OEM, as the host sets the file functions.
class LocalNames : public ::testing::Test {
protected:
    void SetUp() override { SetFileApisToOEM(); }
    // The setting holds for the whole process, so it goes back to ANSI, the Windows default,
    // before other tests run.
    void TearDown() override { SetFileApisToANSI(); }
};

// Case and any run of trailing dots and spaces do not count, so "a.mp3. ." is "a.mp3"; a space in
// front or before the extension does.
TEST_F(LocalNames, AreComparedAsWindowsComparesThem) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Song.mp3", "song.mp3", true},
        {"SONG.MP3", "song.mp3", true},
        {"a.mp3.", "a.mp3", true},
        {"a.mp3 ", "A.MP3", true},
        {"a.mp3. .", "a.mp3", true},
        {"a.mp3", "a.mp4", false},
        {" a.mp3", "a.mp3", false},
        {"a .mp3", "a.mp3", false},
        {"song.mp3", "song (2).mp3", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SameLocalName(c.a, c.b), c.same) << '"' << c.a << "\" \"" << c.b << '"';
}

// A letter beyond ASCII in both cases, in whatever OEM code page the
// system has: Cyrillic (866) or Latin (437, 850).
TEST_F(LocalNames, LettersBeyondAsciiAreComparedWithoutCase) {
    const wchar_t pairs[][2] = {{L'\u0410', L'\u0430'}, {L'\u00c4', L'\u00e4'}};
    bool tried = false;
    for (const auto& pair : pairs) {
        // With a length of 1 no terminator is written; the zeroed buffers and the byte held back
        // by sizeof - 1 supply it.
        char upper[8] = {}, lower[8] = {};
        BOOL lost = FALSE, lostToo = FALSE;
        WideCharToMultiByte(CP_OEMCP, 0, &pair[0], 1, upper, sizeof upper - 1, nullptr, &lost);
        WideCharToMultiByte(CP_OEMCP, 0, &pair[1], 1, lower, sizeof lower - 1, nullptr, &lostToo);
        if (lost || lostToo) continue;
        tried = true;
        EXPECT_TRUE(SameLocalName((std::string(upper) + ".mp3").c_str(), (std::string(lower) + ".MP3").c_str()));
        EXPECT_FALSE(SameLocalName(upper, (std::string(lower) + "x").c_str()));
    }
    // Without this the test would pass with both pairs skipped and nothing compared.
    EXPECT_TRUE(tried) << "no pair of letters in OEM code page " << GetOEMCP();
}

TEST_F(LocalNames, WrittenNamesAreFoundInAnyOfTheirWindowsForms) {
    WrittenNames written;
    EXPECT_FALSE(written.Holds("Song.mp3"));
    written.Add("Song.mp3");
    written.Add("other.ogg");
    for (const char* name : {"Song.mp3", "song.mp3", "SONG.MP3.", "song.mp3 ", "OTHER.ogg"})
        EXPECT_TRUE(written.Holds(name)) << name;
    for (const char* name : {"Song.mp", "Song (2).mp3", "other.mp3", ""}) EXPECT_FALSE(written.Holds(name)) << name;
}

// A dot in first place starts no extension, so ".hidden" gets its number at the end. A number
// already in the name is kept as plain text: "song (2).mp3" becomes "song (2) (2).mp3".
TEST(NumberedNames, TakeTheNumberBeforeTheLastExtension) {
    struct Case {
        const char* name;
        int n;
        const char* numbered;
    } cases[] = {
        {"song.mp3", 2, "song (2).mp3"},   {"01.mp3", 12, "01 (12).mp3"}, {"a.b.c", 3, "a.b (3).c"},
        {"README", 2, "README (2)"},       {".hidden", 2, ".hidden (2)"}, {"x.", 2, "x (2)."},
        {"song (2).mp3", 2, "song (2) (2).mp3"},
    };
    for (const Case& c : cases) EXPECT_STREQ(NumberedName(String(c.name), c.n).Data(), c.numbered) << c.name;
}

}  // namespace
