// The plugin's text in either form: columns as the host draws them, cuts
// that never split a character, and the checked way into the ANSI code page.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/format.h"
#include "core/local_files.h"
#include "core/text_form.h"
#include "ops/shorten.h"

namespace {

// Sets the text's form for one test and puts the old one back.
class TextForm : public ::testing::Test {
protected:
    void TearDown() override { SetTextCodePage(saved); }
    UINT saved = TextCodePage();
};

struct WidthCase {
    UINT codePage;
    const char* text;
    int columns;
    int bytesWithin3;  // the start that fits into 3 columns
    int tailWithin3;   // where the end that fits into 3 columns starts
};

TEST_F(TextForm, ColumnsAndCutsFollowTheTextsForm) {
    const WidthCase cases[] = {
        // OEM bytes: one column each, box glyphs and letters alike.
        {CP_OEMCP, "abcde", 5, 3, 2},
        {CP_OEMCP, "\xB3\xDB\xB0", 3, 3, 0},
        {CP_OEMCP, "\x8E\x9A\xE4x", 4, 3, 1},
        {CP_OEMCP, "", 0, 0, 0},
        // UTF-8: "Привет" is 12 bytes and 6 columns.
        {CP_UTF8, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", 6, 6, 6},
        // a, the box line (3 bytes), the full block (3 bytes), b.
        {CP_UTF8, "a\xE2\x94\x82\xE2\x96\x88" "b", 4, 7, 1},
        // A character beyond the basic plane is two UTF-16 units, two cells.
        {CP_UTF8, "\xF0\x9F\x8E\xB5x", 3, 5, 0},
        {CP_UTF8, "x\xF0\x9F\x8E\xB5y", 4, 5, 1},
        {CP_UTF8, "caf\xC3\xA9", 4, 3, 1},
        {CP_UTF8, "", 0, 0, 0},
    };
    for (const WidthCase& c : cases) {
        SetTextCodePage(c.codePage);
        EXPECT_EQ(TextColumns(c.text), c.columns) << c.text;
        EXPECT_EQ(TextBytesWithin(c.text, 3), c.bytesWithin3) << c.text;
        EXPECT_EQ(TextTailWithin(c.text, 3), c.tailWithin3) << c.text;
    }
}

TEST_F(TextForm, CopiesAreCutBeforeACharacterNeverInsideIt) {
    SetTextCodePage(CP_UTF8);
    char buffer[6];
    // "аб" then "в": 6 bytes do not fit into 5 with the end mark.
    CopyTextCut(buffer, sizeof buffer, "\xD0\xB0\xD0\xB1\xD0\xB2");
    EXPECT_STREQ(buffer, "\xD0\xB0\xD0\xB1");
    CopyTextTail(buffer, sizeof buffer, "\xD0\xB0\xD0\xB1\xD0\xB2");
    EXPECT_STREQ(buffer, "\xD0\xB1\xD0\xB2");
    SetTextCodePage(CP_OEMCP);
    CopyTextCut(buffer, sizeof buffer, "abcdefgh");
    EXPECT_STREQ(buffer, "abcde");
    CopyTextTail(buffer, sizeof buffer, "abcdefgh");
    EXPECT_STREQ(buffer, "defgh");
}

TEST_F(TextForm, AFormattedTextCutShortEndsWithAWholeCharacter) {
    SetTextCodePage(CP_UTF8);
    char buffer[7];
    // "x: " and "абв": the buffer holds 6 bytes, the cut falls inside "б".
    EXPECT_EQ(FormatText(buffer, sizeof buffer, "x: %s", "\xD0\xB0\xD0\xB1\xD0\xB2"), 5);
    EXPECT_STREQ(buffer, "x: \xD0\xB0");
    SetTextCodePage(CP_OEMCP);
    EXPECT_EQ(FormatText(buffer, sizeof buffer, "x: %s", "abcdef"), 6);
}

TEST_F(TextForm, NamesAreShortenedByColumnsInUtf8) {
    SetTextCodePage(CP_UTF8);
    // "Папка\Песни\01 One.mp3": 22 columns, 33 bytes.
    char path[64] = "C:\\\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0\\\xD0\x9F\xD0\xB5\xD1\x81\xD0\xBD\xD0\xB8\\01 One.mp3";
    EXPECT_EQ(TextColumns(ShortenPath(path, 40)), 25);
    EXPECT_STREQ(ShortenPath(path, 19), "C:\\...\xD0\xBD\xD0\xB8\\01 One.mp3");
    char name[32] = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.mp3";
    ShortenName(name, 8);
    EXPECT_EQ(TextColumns(name), 8);
    EXPECT_STREQ(name, "...\xD1\x82.mp3");
    char narrow[32] = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2";
    EXPECT_STREQ(ShortenName(narrow, 3), "\xD0\x9F\xD1\x80\xD0\xB8");
}

struct AnsiCase {
    UINT codePage;
    const char* text;
    bool held;
    const char* ansi;     // when held
    const char* unheld;   // the first character the code page lacks, when not
};

// The system's ANSI code page here is 1252.
TEST_F(TextForm, TheAnsiFormIsExactOrRefusedNeverAStandIn) {
    ASSERT_EQ(GetACP(), 1252u);
    const AnsiCase cases[] = {
        {CP_UTF8, "Caf\xC3\xA9 \xE2\x80\x93 na\xC3\xAFve.mp3", true, "Caf\xE9 \x96 na\xEFve.mp3", ""},
        {CP_UTF8, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.mp3", false, "", "\xD0\x9F"},
        // No best fit: Omega is no O, the box line no bar or control byte.
        {CP_UTF8, "\xCE\xA9mega.mp3", false, "", "\xCE\xA9"},
        {CP_UTF8, "a\xE2\x94\x82" "b.mp3", false, "", "\xE2\x94\x82"},
        {CP_UTF8, "song.mp3", true, "song.mp3", ""},
        // OEM 437: Sigma has no place in 1252 and never becomes an S.
        {CP_OEMCP, "\xE4igma.mp3", false, "", "\xE4"},
        {CP_OEMCP, "Caf\x82.mp3", true, "Caf\xE9.mp3", ""},
        {CP_OEMCP, "", true, "", ""},
    };
    for (const AnsiCase& c : cases) {
        SetTextCodePage(c.codePage);
        String ansi("stale");
        EXPECT_EQ(AnsiFromText(String(c.text), ansi), c.held) << c.text;
        EXPECT_STREQ(ansi.Data(), c.ansi) << c.text;
        EXPECT_STREQ(FirstCharacterNotInAnsi(String(c.text)).Data(), c.unheld) << c.text;
        if (c.held) {
            EXPECT_STREQ(TextFromAnsi(String(c.ansi)).Data(), c.text) << c.text;
        }
    }
}

TEST_F(TextForm, WideCopiesRoundTripInUtf8) {
    SetTextCodePage(CP_UTF8);
    const char text[] = "\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0 \xE6\xAD\x8C \xF0\x9F\x8E\xB5";
    WideText wide(text);
    ASSERT_NE(wide.Get(), nullptr);
    EXPECT_EQ(std::wstring(wide.Get()), std::wstring(L"\u041f\u0430\u043f\u043a\u0430 \u6b4c \U0001f3b5"));
    EXPECT_STREQ(TextFromWide(wide.Get()).Data(), text);
}

// The device library takes single-byte paths: a folder whose name the code
// page lacks goes over in its short form, which names the same folder.
TEST_F(TextForm, ALibraryPathNamesTheSameFolderInTheFileFunctionsCodePage) {
    SetTextCodePage(CP_UTF8);
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    String folder = String(temp) + "\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0-" + String(std::to_string(GetCurrentProcessId()).c_str());
    ASSERT_TRUE(LocalMakeFolder(folder));
    String plain = String(temp) + "plain";
    String libraryPath;
    bool exact = true;
    EXPECT_TRUE(LibraryPathOf(plain, libraryPath, &exact));
    EXPECT_TRUE(exact);
    EXPECT_STREQ(libraryPath.Data(), plain.Data());
    ASSERT_TRUE(LibraryPathOf(folder, libraryPath, &exact)) << "no short form here";
    EXPECT_FALSE(exact);
    EXPECT_NE(GetFileAttributesA(libraryPath.Data()), INVALID_FILE_ATTRIBUTES) << libraryPath.Data();
    HANDLE file = CreateFileA(JoinPath(libraryPath, "a.mp3").Data(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    String written = TextFromLibraryPath(JoinPath(libraryPath, "a.mp3"));
    EXPECT_TRUE(LocalExists(written));
    EXPECT_TRUE(LocalExists(JoinPath(folder, "a.mp3")));
    EXPECT_TRUE(LocalDelete(JoinPath(folder, "a.mp3")));
    EXPECT_TRUE(LocalRemoveFolder(folder));
}

}  // namespace
