#include <gtest/gtest.h>

#include <string.h>

#include "core/mem.h"
#include "far3/guids.h"
#include "far3/keys.h"
#include "far3/wide_text.h"
#include "host/host.h"

namespace {

INPUT_RECORD KeyRecord(WORD type, BOOL down, WORD key, DWORD state) {
    INPUT_RECORD record = {};
    record.EventType = type;
    record.Event.KeyEvent.bKeyDown = down;
    record.Event.KeyEvent.wVirtualKeyCode = key;
    record.Event.KeyEvent.dwControlKeyState = state;
    return record;
}

TEST(Far3Keys, AKeyPressTypedOrPlayedBecomesTheSharedKey) {
    struct Case {
        const char* what;
        INPUT_RECORD record;
        int key;
    } cases[] = {
        {"F5", KeyRecord(KEY_EVENT, TRUE, VK_F5, 0), VK_F5},
        {"left Ctrl+R", KeyRecord(KEY_EVENT, TRUE, 'R', LEFT_CTRL_PRESSED), 'R' | KEY_CTRL},
        {"right Ctrl+Up", KeyRecord(KEY_EVENT, TRUE, VK_UP, RIGHT_CTRL_PRESSED | ENHANCED_KEY), VK_UP | KEY_CTRL},
        {"Shift+F6 with NumLock on", KeyRecord(KEY_EVENT, TRUE, VK_F6, SHIFT_PRESSED | NUMLOCK_ON), VK_F6 | KEY_SHIFT},
        {"right Alt+Shift+F1", KeyRecord(KEY_EVENT, TRUE, VK_F1, RIGHT_ALT_PRESSED | SHIFT_PRESSED | CAPSLOCK_ON),
         VK_F1 | KEY_ALT | KEY_SHIFT},
        {"played by a macro", KeyRecord(far3::MACRO_KEY_EVENT, TRUE, VK_F4, 0), VK_F4},
        {"a release", KeyRecord(KEY_EVENT, FALSE, VK_F5, 0), 0},
        {"a mouse event", KeyRecord(MOUSE_EVENT, TRUE, VK_F5, 0), 0},
        {"no virtual key", KeyRecord(KEY_EVENT, TRUE, 0, 0), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CoreKey(c.record), c.key) << c.what;
}

TEST(Far3Keys, BreakKeysCarryTheWindowsControlState) {
    far3::FarKey key = HostKey(VK_DOWN | KEY_CTRL);
    EXPECT_EQ(key.VirtualKeyCode, VK_DOWN);
    EXPECT_EQ(key.ControlKeyState, static_cast<DWORD>(LEFT_CTRL_PRESSED));
    key = HostKey(VK_F2 | KEY_ALT | KEY_SHIFT);
    EXPECT_EQ(key.VirtualKeyCode, VK_F2);
    EXPECT_EQ(key.ControlKeyState, static_cast<DWORD>(LEFT_ALT_PRESSED | SHIFT_PRESSED));
    EXPECT_EQ(CoreKey(KeyRecord(KEY_EVENT, TRUE, key.VirtualKeyCode, key.ControlKeyState)), VK_F2 | KEY_ALT | KEY_SHIFT);
}

// The names below are spelt for Windows-1252, as wine sets it up here.
TEST(Far3Text, NamesOfTheCodePagePassBothWaysAndOthersAreMarked) {
    ASSERT_EQ(GetACP(), 1252u);
    struct Case {
        const wchar_t* wide;
        const char* ansi;
        bool unheld;
    } cases[] = {
        {L"song.mp3", "song.mp3", false},
        {L"Caf\u00e9 \u2013 na\u00efve.mp3", "Caf\xE9 \x96 na\xEFve.mp3", false},
        {L"\u201cquoted\u201d \u20ac.mp3", "\x93quoted\x94 \x80.mp3", false},
        // No best fit: a near letter would name another file.
        {L"\u0141\u00f3d\u017a.mp3", "?\xF3""d?.mp3", true},
        {L"\u041f\u0435\u0441\u043d\u044f.mp3", "?????.mp3", true},
        {L"\u6b4c.mp3", "?.mp3", true},
        {L"", "", false},
    };
    for (const Case& c : cases) {
        bool unheld = !c.unheld;
        String ansi = AnsiFromWide(c.wide, &unheld);
        EXPECT_STREQ(ansi.Data(), c.ansi) << c.ansi;
        EXPECT_EQ(unheld, c.unheld) << c.ansi;
        if (c.unheld) continue;
        wchar_t* back = WideFromAnsi(ansi.Data());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(wcscmp(back, c.wide), 0) << c.ansi;
        MemFree(back);
    }
}

// The bars' block glyphs and the column line have no place in an ANSI page:
// they ride through the plugin's text as control bytes and reach the host as
// they were.
TEST(Far3Text, TheGlyphsOfTheLanguageFileReachTheHostAsTheyWere) {
    const wchar_t glyphs[] = L"\u2588\u2591\u2592\u2593\u2502";
    String ansi = AnsiFromMessage(glyphs);
    ASSERT_EQ(ansi.Length(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_LT(static_cast<unsigned char>(ansi.Data()[i]), 0x20u) << i;
    wchar_t* back = WideFromAnsi((String("[") + ansi + "]").Data());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(wcscmp(back, L"[\u2588\u2591\u2592\u2593\u2502]"), 0);
    MemFree(back);
    // A glyph that comes from the host as a name is no character of the code page.
    bool unheld = false;
    AnsiFromWide(L"\u2588.mp3", &unheld);
    EXPECT_TRUE(unheld);
}

TEST(Far3Guids, EachKindOfBoxHasOneGuidPerHelpTopic) {
    GUID copy = BoxGuid(BOX_KIND_DIALOG, "CopyDialog");
    EXPECT_TRUE(IsEqualGUID(copy, BoxGuid(BOX_KIND_DIALOG, "CopyDialog")));
    EXPECT_FALSE(IsEqualGUID(copy, BoxGuid(BOX_KIND_MESSAGE, "CopyDialog")));
    EXPECT_FALSE(IsEqualGUID(copy, BoxGuid(BOX_KIND_DIALOG, "Config")));
    EXPECT_TRUE(IsEqualGUID(BoxGuid(BOX_KIND_MESSAGE, nullptr), BoxGuid(BOX_KIND_MESSAGE, "")));
    const GUID* fixed[] = {&PluginGuid, &DiskMenuGuid, &PluginMenuGuid, &ConfigMenuGuid};
    for (const GUID* a : fixed) {
        EXPECT_FALSE(IsEqualGUID(*a, copy));
        for (const GUID* b : fixed) {
            if (a != b) {
                EXPECT_FALSE(IsEqualGUID(*a, *b));
            }
        }
    }
}

}  // namespace
