#include <gtest/gtest.h>

#include <string.h>

#include "core/mem.h"
#include "core/text_form.h"
#include "far3/guids.h"
#include "far3/keys.h"
#include "far3/host_adapter.h"
#include "far3/panel_calls.h"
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

// Every character the host draws is one the plugin's text holds; the box
// glyphs of the language file come through as they are.
TEST(Far3Text, TheLayerSetsThePluginsTextToUtf8) {
    UseFar3Host();
    EXPECT_EQ(TextCodePage(), static_cast<UINT>(CP_UTF8));
    WideText glyphs("\xE2\x96\x88\xE2\x94\x82\xD0\x9F");
    ASSERT_NE(glyphs.Get(), nullptr);
    EXPECT_EQ(wcscmp(glyphs.Get(), L"\u2588\u2502\u041f"), 0);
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

// Each of the host's OpMode bits becomes the shared mode of the same
// meaning, alone and together, as FAR joins them for F3, Ctrl+Q, Alt+F7 and F4.
TEST(Far3OperationModes, EveryHostModeBecomesItsSharedMode) {
    using namespace far3;
    struct Case {
        OPERATION_MODES host;
        int shared;
    } cases[] = {
        {OPM_NONE, 0},
        {OPM_SILENT, OP_SILENT},
        {OPM_FIND, OP_FIND},
        {OPM_VIEW, OP_VIEW},
        {OPM_EDIT, OP_EDIT},
        {OPM_TOPLEVEL, OP_TOPLEVEL},
        {OPM_DESCR, OP_DESCR},
        {OPM_QUICKVIEW, OP_QUICKVIEW},
        {OPM_SILENT | OPM_VIEW | OPM_QUICKVIEW, OP_SILENT | OP_VIEW | OP_QUICKVIEW},
        {OPM_SILENT | OPM_FIND, OP_SILENT | OP_FIND},
        {OPM_SILENT | OPM_EDIT, OP_SILENT | OP_EDIT},
        {OPM_PGDN | OPM_COMMANDS | OPM_EDIT, OP_EDIT},  // bits the plugin does not know
    };
    for (const Case& c : cases) EXPECT_EQ(OperationMode(c.host), c.shared) << c.host;
}
