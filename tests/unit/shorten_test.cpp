/*
 * Checks by tables how ShortenName and ShortenPath fit a text into a width. Both work in the
 * caller's buffer and return it, so Shortened copies each row into a local array first and
 * compares the returned pointer.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ops/shorten.h"

namespace {

struct ShortenCase {
    const char* text;
    int width;
    const char* expected;
};

std::string Shortened(char* (*shorten)(char*, int), const ShortenCase& c) {
    char buffer[64];
    lstrcpyA(buffer, c.text);
    EXPECT_EQ(shorten(buffer, c.width), buffer);
    return buffer;
}

TEST(ShortenName, KeepsTheEndBehindDotsOrCutsNarrowWidths) {
    // The dots take three of the width: 5 leaves "gh" and 4 leaves "h". From 3 down there is no
    // room for dots and an end, so the start is kept instead.
    const ShortenCase cases[] = {
        {"abcdefgh", 5, "...gh"},
        {"abcdefgh", 4, "...h"},
        {"abcdefgh", 3, "abc"},
        {"abcdefgh", 1, "a"},
        {"abcdefgh", 0, ""},
        {"abcdefgh", -4, ""},
        {"abcdefgh", 8, "abcdefgh"},
        {"abcdefgh", 40, "abcdefgh"},
        {"", 0, ""},
    };
    for (const ShortenCase& c : cases)
        EXPECT_EQ(Shortened(ShortenName, c), c.expected) << c.text << " to " << c.width;
}

TEST(ShortenPath, KeepsADriveOrShareRootWhenRoomAllows) {
    // Root, dots and end share the width: 3 + 3 + 9 gives "C:\...\song.mp3" at 15, and at 8 two
    // characters of the end remain. At 7 only one would, so the root goes and "C:\a.mp3" becomes
    // three dots and ".mp3".
    const ShortenCase cases[] = {
        {"C:\\Music\\Albums\\song.mp3", 15, "C:\\...\\song.mp3"},
        {"C:\\Music\\Albums\\song.mp3", 24, "C:\\Music\\Albums\\song.mp3"},
        {"C:\\Music\\Albums\\song.mp3", 8, "C:\\...p3"},
        {"C:\\a.mp3", 7, "....mp3"},
        // The share root \\srv\share\ is 12 characters: 17 is the narrowest
        // width that keeps it.
        {"\\\\srv\\share\\dir\\file.mp3", 18, "\\\\srv\\share\\...mp3"},
        {"\\\\srv\\share\\dir\\file.mp3", 17, "\\\\srv\\share\\...p3"},
        {"\\\\srv\\share\\dir\\file.mp3", 16, "...\\dir\\file.mp3"},
        {"\\\\srv\\share\\dir\\file.mp3", 12, "...\\file.mp3"},
        // Incomplete share roots and roots without a drive letter are no roots.
        {"\\\\srv\\dir-and-more", 12, "...-and-more"},
        {"\\\\srv", 4, "...v"},
        {":\\Music\\Albums\\song.mp3", 12, "...\\song.mp3"},
        {"song.mp3", 5, "...p3"},
    };
    for (const ShortenCase& c : cases)
        EXPECT_EQ(Shortened(ShortenPath, c), c.expected) << c.text << " to " << c.width;
}

TEST(Shorten, NullTextGivesNull) {
    EXPECT_EQ(ShortenName(nullptr, 5), nullptr);
    EXPECT_EQ(ShortenPath(nullptr, 5), nullptr);
}

}  // namespace
