/*
 * Checks how ArrangeOrder puts a player's files in order by name, date, reversal, shuffle or
 * playlist, and how PlaylistFormatOf tells a format from a file name. A test fills a Request,
 * Arranged turns it into the pointers and lengths ArrangeOrder takes, and the answer comes back as
 * an Outcome of plain copies. The order is a list of indexes into the names as they stood, so
 * InOrder turns it back into names where a test compares names. Literals are UTF-8, and Encode
 * brings them into the code page a case is about.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/arrange_order.h"
#include "tools/playlist_entries.h"

namespace {

using namespace std::string_literals;

using Names = std::vector<std::string>;

// The requests name these code pages outright instead of asking for the machine's own through
// CP_ACP and CP_OEMCP.
const UINT CYRILLIC_ANSI = 1251;
const UINT CYRILLIC_OEM = 866;

// UTF-8 source text in another code page.
std::string Encode(const std::string& utf8, UINT codePage) {
    // An empty text has to leave here, because both conversion calls fail on a length of 0.
    if (codePage == CP_UTF8 || utf8.empty()) return utf8;
    // A text never has more UTF-16 units than UTF-8 bytes, so its byte count is room enough; the
    // call's return value then cuts the string to size.
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), &wide[0], (int)wide.size()));
    // Two bytes a unit is more than the single-byte pages 1251 and 866 need: "вишня" is 10 bytes
    // in UTF-8, then 5 units, then 5 bytes. The length is passed in, so no closing zero is
    // counted.
    std::string out(wide.size() * 2, '\0');
    out.resize(WideCharToMultiByte(codePage, 0, wide.data(), (int)wide.size(), &out[0], (int)out.size(), nullptr,
                                   nullptr));
    return out;
}

Names Encoded(const Names& names, UINT codePage) {
    Names out;
    for (const std::string& name : names) out.push_back(Encode(name, codePage));
    return out;
}

// Entry k of order is the index the file at new place k had before; unmatched holds the playlist
// entries that met no file.
struct Outcome {
    std::vector<int> order;
    Names unmatched;
};

// The defaults ask for a name sort of ANSI names, so a test sets just what its case is about.
struct Request {
    int kind = ARRANGE_BY_NAME;
    Names names;
    // Runs parallel to names; Arranged gives a file without an entry here the time 0.
    std::vector<ULONGLONG> times;
    UINT codePage = CYRILLIC_ANSI;
    unsigned seed = 1;
    // Raw bytes that are passed on with their length, so a NUL inside belongs to the playlist and
    // does not end it.
    std::string playlist;
    int format = PLAYLIST_M3U;
    // The code page in which unmatched names come back, by default another than that of the files'
    // names.
    UINT shown = CYRILLIC_OEM;
};

// The ArrangeFile entries point into r.names and the request into r.playlist, so nothing is copied
// on the way in and r has to outlive the call.
Outcome Arranged(const Request& r) {
    std::vector<ArrangeFile> files;
    for (size_t i = 0; i < r.names.size(); ++i)
        files.push_back({r.names[i].c_str(), (int)r.names[i].size(), i < r.times.size() ? r.times[i] : 0});
    ArrangeRequest request = {r.kind,  files.data(), (int)files.size(), r.codePage, r.seed, r.playlist.data(),
                              (int)r.playlist.size(), r.format, r.shown};
    ArrangeResult result;
    Outcome outcome;
    EXPECT_TRUE(ArrangeOrder(request, result));
    outcome.order.assign(result.order, result.order + files.size());
    // Copied into strings because result, and what it holds, ends with this function.
    for (int i = 0; i < result.unmatched.count; ++i) outcome.unmatched.push_back(result.unmatched.At(i));
    return outcome;
}

// With {"10 Song", "2 Song", "1 Song"} and the order {2, 1, 0} this gives "1 Song", "2 Song", "10
// Song".
Names InOrder(const Names& names, const std::vector<int>& order) {
    Names out;
    for (int index : order) out.push_back(names[index]);
    return out;
}

// No case may hold names that are equal but for case: byName read backwards is also the expected
// reverse order, and equal names would not turn round.
struct NameCase {
    const char* what;
    Names present;
    Names byName;  // reversed: the same backwards, apart from equal names
};

TEST(ArrangeByName, NaturalCaseBlindOrder) {
    // Both long numbers are above 18446744073709551615, so a sort that first turned digits into
    // 64-bit integers would fail here. "7 x", "07 x" and "007 x" have one value and are told apart
    // by their zeros alone.
    const NameCase cases[] = {
        {"numbers as numbers", {"10 Song", "2 Song", "1 Song"}, {"1 Song", "2 Song", "10 Song"}},
        {"numbers inside names", {"Track 10.mp3", "track 9.mp3", "Track 1.mp3"},
         {"Track 1.mp3", "track 9.mp3", "Track 10.mp3"}},
        {"longer than any integer", {"a 100000000000000000000", "a 99999999999999999999", "a 2"},
         {"a 2", "a 99999999999999999999", "a 100000000000000000000"}},
        {"leading zeros, fewer first", {"007 x", "7 x", "07 x", "6 x"}, {"6 x", "7 x", "07 x", "007 x"}},
        {"a name before its longer forms", {"song 2", "song", "song 10", "son"}, {"son", "song", "song 2", "song 10"}},
        {"case-blind", {"beta", "Alpha", "gamma", "ALPHA2"}, {"Alpha", "ALPHA2", "beta", "gamma"}},
        {"digits before letters", {"b", "1", "a"}, {"1", "a", "b"}},
        {"no files", {}, {}},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        Request request;
        request.names = c.present;
        EXPECT_EQ(InOrder(c.present, Arranged(request).order), c.byName);
        request.kind = ARRANGE_BY_NAME_REVERSED;
        Names reversed(c.byName.rbegin(), c.byName.rend());
        EXPECT_EQ(InOrder(c.present, Arranged(request).order), reversed);
    }
}

// Names equal but for case, and equal names, keep their present order both
// ways; a locale's collation would be free to swap them.
TEST(ArrangeByName, EqualNamesKeepTheirPresentOrder) {
    Request request;
    request.names = {"b.mp3", "Song.mp3", "a.mp3", "SONG.MP3", "song.mp3", "song.mp3"};
    // Indexes 1, 3, 4 and 5 are the four spellings of song.mp3, still in rising order between
    // b.mp3 (0) and the end.
    EXPECT_EQ(Arranged(request).order, (std::vector<int>{2, 0, 1, 3, 4, 5}));
    request.kind = ARRANGE_BY_NAME_REVERSED;
    // The groups change places but not their insides. Reversing the finished forward order instead
    // would give 5, 4, 3, 1, 0, 2.
    EXPECT_EQ(Arranged(request).order, (std::vector<int>{1, 3, 4, 5, 0, 2}));
}

// The same names in the ANSI and in the OEM code page sort alike, case-blind
// in Cyrillic too. Letters compare by their code points, so Ё goes before А.
TEST(ArrangeByName, NonAsciiNamesSortAlikeInBothCodePages) {
    // A sort by bytes would not pass in both pages: Ё is 0xA8 and А 0xC0 in 1251, but Ё is 0xF0
    // and А 0x80 in 866.
    const Names present = {"яблоко", "Банан", "абрикос", "Ёж", "АРБУЗ", "ёлка", "Zebra", "вишня 10", "Вишня 9"};
    const Names byName = {"Ёж", "ёлка", "абрикос", "АРБУЗ", "Банан", "Вишня 9", "вишня 10", "яблоко", "Zebra"};
    for (UINT codePage : {CYRILLIC_ANSI, CYRILLIC_OEM}) {
        SCOPED_TRACE("code page " + std::to_string(codePage));
        Request request;
        request.codePage = codePage;
        request.names = Encoded(present, codePage);
        // Latin Z (U+005A) is below Cyrillic: it comes first.
        Names expected = Encoded(byName, codePage);
        std::rotate(expected.begin(), expected.end() - 1, expected.end());
        EXPECT_EQ(InOrder(request.names, Arranged(request).order), expected);
    }
}

TEST(ArrangeByDate, OldestFirstAndEqualDatesByName) {
    Request request;
    request.kind = ARRANGE_BY_DATE;
    request.names = {"c 10", "new", "c 9", "old", "B"};
    // Matched to the names by index: "old" has 100 and "new" 900, while "B", "c 9" and "c 10"
    // share 500 and fall back to the natural name order.
    request.times = {500, 900, 500, 100, 500};
    EXPECT_EQ(InOrder(request.names, Arranged(request).order), (Names{"old", "B", "c 9", "c 10", "new"}));
}

TEST(ArrangeBackwards, ReversesThePresentOrder) {
    Request request;
    request.kind = ARRANGE_BACKWARDS;
    request.names = {"b", "a", "c", "a"};
    // The names play no part, so the two equal "a" files at 1 and 3 are reversed like the others.
    EXPECT_EQ(Arranged(request).order, (std::vector<int>{3, 2, 1, 0}));
}

TEST(ArrangeShuffled, GivesAnotherOrderOfTheSameFiles) {
    Request request;
    request.kind = ARRANGE_SHUFFLED;
    // Twenty equal names, so the files can be told apart by index alone.
    request.names = Names(20, "x");
    std::vector<int> present(20);
    for (int i = 0; i < 20; ++i) present[i] = i;
    std::vector<std::vector<int>> seen;
    // 0 and 0xFFFFFFFF are the ends of the seed's range, where a generator could get stuck or
    // overflow.
    for (unsigned seed : {1u, 2u, 0u, 0xFFFFFFFFu}) {
        request.seed = seed;
        std::vector<int> order = Arranged(request).order;
        // A shuffle that left the files as they stand would look to the user as if nothing had
        // happened, so the present order is not accepted.
        EXPECT_NE(order, present) << "seed " << seed;
        EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), present.begin())) << "seed " << seed;
        EXPECT_EQ(std::find(seen.begin(), seen.end(), order), seen.end()) << "seed " << seed << " repeats an order";
        seen.push_back(order);
    }
    // Two files are always swapped; one stays.
    request.names = {"a", "b"};
    // Two files have one other order, {1, 0}, so it is expected whatever the seed.
    for (unsigned seed = 1; seed < 40; ++seed) {
        request.seed = seed;
        EXPECT_EQ(Arranged(request).order, (std::vector<int>{1, 0})) << "seed " << seed;
    }
    request.names = {"a"};
    EXPECT_EQ(Arranged(request).order, (std::vector<int>{0}));
}

// The present order in the playlist cases. Files that a playlist leaves out follow the matched
// ones in this order.
const Names PLAYER_FILES = {"01 Intro.mp3", "02 Song.mp3", "03 Outro.mp3", "Bonus.mp3"};

struct PlaylistCase {
    const char* what;
    int format;
    std::string text;
    Names order;
    Names unmatched;
};

TEST(ArrangeByPlaylist, FollowsTheEntriesByTheirFileNames) {
    // The texts with a NUL need the s suffix: a plain literal would end at the first \0 when made
    // into a std::string. In the pls case with long numbers the entries sort as 1, 9, 12345678901
    // and then one beyond 64 bits, so neither 32 nor 64 bits are enough to hold them.
    const PlaylistCase cases[] = {
        {"relative names, LF", PLAYLIST_M3U, "03 Outro.mp3\n01 Intro.mp3\n",
         {"03 Outro.mp3", "01 Intro.mp3", "02 Song.mp3", "Bonus.mp3"}, {}},
        {"absolute paths, comments, CRLF, other case", PLAYLIST_M3U,
         "#EXTM3U\r\n#EXTINF:201,Outro\r\nC:\\Music\\Album\\03 OUTRO.MP3\r\n\r\n  \\\\server\\share\\bonus.mp3  \r\n",
         {"03 Outro.mp3", "Bonus.mp3", "01 Intro.mp3", "02 Song.mp3"}, {}},
        {"..\\, ./ and forward slashes", PLAYLIST_M3U, "..\\..\\other\\02 Song.mp3\n./Bonus.mp3\n/home/u/01 Intro.mp3",
         {"02 Song.mp3", "Bonus.mp3", "01 Intro.mp3", "03 Outro.mp3"}, {}},
        {"a drive-relative path", PLAYLIST_M3U, "D:03 Outro.mp3\r\n",
         {"03 Outro.mp3", "01 Intro.mp3", "02 Song.mp3", "Bonus.mp3"}, {}},
        {"file URLs unescaped, streams left out", PLAYLIST_M3U,
         "http://radio.example/live.mp3\r\nfile:///C:/Music/02%20Song.mp3\r\nFILE://host/share/Bonus.mp3\r\n",
         {"02 Song.mp3", "Bonus.mp3", "01 Intro.mp3", "03 Outro.mp3"}, {}},
        {"entries without a file are named once", PLAYLIST_M3U, "gone.mp3\n02 Song.mp3\nGONE.mp3\nC:\\x\\other.ogg\n",
         {"02 Song.mp3", "01 Intro.mp3", "03 Outro.mp3", "Bonus.mp3"}, {"gone.mp3", "other.ogg"}},
        {"a file named twice stays at its first entry", PLAYLIST_M3U, "02 Song.mp3\n01 Intro.mp3\n02 song.mp3\n",
         {"02 Song.mp3", "01 Intro.mp3", "03 Outro.mp3", "Bonus.mp3"}, {}},
        {"an empty playlist", PLAYLIST_M3U, "", PLAYER_FILES, {}},
        {"only comments and blanks", PLAYLIST_M3U8, "\xEF\xBB\xBF#EXTM3U\r\n   \r\n\t\r\n", PLAYER_FILES, {}},
        {"a folder names no file", PLAYLIST_M3U, "C:\\Music\\\n", PLAYER_FILES, {}},
        {"pls entries by their numbers", PLAYLIST_PLS,
         "[playlist]\r\nFile10=Bonus.mp3\r\nTitle10=B\r\nfile2=C:\\m\\03 Outro.mp3\r\nFile1=..\\01 Intro.mp3\r\n"
         "Length1=-1\r\nNumberOfEntries=3\r\nVersion=2\r\n",
         {"01 Intro.mp3", "03 Outro.mp3", "Bonus.mp3", "02 Song.mp3"}, {}},
        {"pls lines that are no entries", PLAYLIST_PLS, "Files=1\nFile=02 Song.mp3\nFileX=03 Outro.mp3\n", PLAYER_FILES,
         {}},
        {"pls numbers of any length", PLAYLIST_PLS,
         "File12345678901=Bonus.mp3\nFile99999999999999999999999=gone.mp3\nFile9=02 Song.mp3\n"
         "File0000000000001=03 Outro.mp3\n",
         {"03 Outro.mp3", "02 Song.mp3", "Bonus.mp3", "01 Intro.mp3"}, {"gone.mp3"}},
        {"equal pls numbers as they stand", PLAYLIST_PLS, "File01=Bonus.mp3\nFile1=02 Song.mp3\nFile0=03 Outro.mp3\n",
         {"03 Outro.mp3", "Bonus.mp3", "02 Song.mp3", "01 Intro.mp3"}, {}},
        {"CR-only line ends", PLAYLIST_M3U, "#EXTM3U\r03 Outro.mp3\r01 Intro.mp3\r",
         {"03 Outro.mp3", "01 Intro.mp3", "02 Song.mp3", "Bonus.mp3"}, {}},
        {"CR-only pls", PLAYLIST_PLS, "[playlist]\rFile2=02 Song.mp3\rFile1=Bonus.mp3\r",
         {"Bonus.mp3", "02 Song.mp3", "01 Intro.mp3", "03 Outro.mp3"}, {}},
        {"a NUL byte ends a line", PLAYLIST_M3U, "02 Song.mp3\0C:\\x\\03 Outro.mp3\nC:\\y\\\0\\01 Intro.mp3\n"s,
         {"02 Song.mp3", "03 Outro.mp3", "01 Intro.mp3", "Bonus.mp3"}, {}},
        {"a NUL byte in a pls", PLAYLIST_PLS, "File2=gone.mp3\0File1=Bonus.mp3\n"s,
         {"Bonus.mp3", "01 Intro.mp3", "02 Song.mp3", "03 Outro.mp3"}, {"gone.mp3"}},
    };
    for (const PlaylistCase& c : cases) {
        SCOPED_TRACE(c.what);
        Request request;
        request.kind = ARRANGE_PLAYLIST;
        request.names = PLAYER_FILES;
        request.playlist = c.text;
        request.format = c.format;
        Outcome outcome = Arranged(request);
        EXPECT_EQ(InOrder(PLAYER_FILES, outcome.order), c.order);
        EXPECT_EQ(outcome.unmatched, c.unmatched);
    }
}

// A playlist is UTF-8 after a byte-order mark and in .m3u8, else in the
// ANSI code page; the player's names are ANSI. Both meet case-blind.
TEST(ArrangeByPlaylist, MatchesNonAsciiNamesInEitherEncoding) {
    // The playlists name Финал (2), then ёлка (1); Пролог (0) is in none and goes last, which
    // gives {2, 1, 0} below.
    const Names files = {"Пролог.mp3", "ёлка.mp3", "Финал.mp3"};
    const std::string entries = "C:\\Музыка\\ФИНАЛ.mp3\r\nЁЛКА.MP3\r\nнет такого.mp3\r\n";
    struct Case {
        const char* what;
        std::string text;
        int format;
    } cases[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + entries, PLAYLIST_M3U},
        {"m3u8 without a mark", entries, PLAYLIST_M3U8},
        {"m3u8 with a mark", "\xEF\xBB\xBF" + entries, PLAYLIST_M3U8},
        {"ANSI m3u", Encode(entries, CYRILLIC_ANSI), PLAYLIST_M3U},
        {"pls with a mark", "\xEF\xBB\xBF[playlist]\nFile1=ФИНАЛ.mp3\nFile2=ЁЛКА.MP3\nFile3=нет такого.mp3\n",
         PLAYLIST_PLS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Request request;
        request.kind = ARRANGE_PLAYLIST;
        request.names = Encoded(files, CYRILLIC_ANSI);
        request.playlist = c.text;
        request.format = c.format;
        Outcome outcome = Arranged(request);
        EXPECT_EQ(outcome.order, (std::vector<int>{2, 1, 0}));
        // Named in the code page the user's boxes are shown in.
        EXPECT_EQ(outcome.unmatched, (Names{Encode("нет такого.mp3", CYRILLIC_OEM)}));
    }
}

// The extension counts in any case but has to be whole and last: "m3u" has no dot, "a.m3u.txt"
// ends in another one and "a.m3u8x" merely begins like one. -1 means no playlist.
TEST(PlaylistFormat, FollowsTheExtension) {
    struct Case {
        const char* name;
        int format;
    } cases[] = {{"a.m3u", PLAYLIST_M3U}, {"A.M3U8", PLAYLIST_M3U8}, {"list.Pls", PLAYLIST_PLS},
                 {"m3u", -1},             {"a.m3u.txt", -1},        {"a.m3u8x", -1}};
    for (const Case& c : cases) EXPECT_EQ(PlaylistFormatOf(c.name), c.format) << c.name;
}

}  // namespace
