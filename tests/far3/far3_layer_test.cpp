#include <gtest/gtest.h>

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/mem.h"
#include "core/text_form.h"
#include "far3/guids.h"
#include "far3/keys.h"
#include "far3/host_adapter.h"
#include "far3/panel_calls.h"
#include "host/host.h"
#include "tests/support/guid_text.h"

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

// A macro tells boxes apart by these alone: a GUID shared by two kinds, or
// one of the plugin's or its menu lines', would make two windows one.
TEST(Far3Guids, EveryKindOfBoxHasAGuidOfItsOwn) {
    const GUID* fixed[] = {&PluginGuid, &DiskMenuGuid, &PluginMenuGuid, &ConfigMenuGuid};
    std::set<std::string> seen, names;
    for (const GUID* guid : fixed) EXPECT_TRUE(seen.insert(GuidText(*guid)).second) << GuidText(*guid);
    for (int kind = 0; kind < BOX_KIND_COUNT; ++kind) {
        const BoxGuidRow& row = BoxGuids[kind];
        // BoxGuid reads the row at the kind's place.
        EXPECT_EQ(row.kind, kind) << "the row at " << kind << " is " << row.name;
        EXPECT_TRUE(&BoxGuid(static_cast<BoxKind>(kind)) == &row.guid);
        EXPECT_FALSE(IsEqualGUID(row.guid, GUID{})) << row.name;
        EXPECT_TRUE(seen.insert(GuidText(row.guid)).second) << row.name << " " << GuidText(row.guid);
        EXPECT_TRUE(row.name && *row.name && names.insert(row.name).second) << kind;
    }
}

// The lists call a kind by its name in host/box_kinds.h, in words:
// BOX_KIND_COPY_DIALOG is CopyDialog.
TEST(Far3Guids, EachRowIsNamedForItsKind) {
    std::ifstream header(std::string("Z:") + SOURCE_DIR + "/host/box_kinds.h");
    ASSERT_TRUE(header.good());
    const std::regex value("^    BOX_KIND_(\\w+),");
    std::vector<std::string> kinds;
    for (std::string line; std::getline(header, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, value)) continue;
        std::string name;
        bool wordStart = true;
        for (char c : match[1].str()) {
            if (c == '_') {
                wordStart = true;
                continue;
            }
            name += wordStart ? c : static_cast<char>(tolower(static_cast<unsigned char>(c)));
            wordStart = false;
        }
        kinds.push_back(name);
    }
    std::vector<std::string> names;
    for (const BoxGuidRow& row : BoxGuids) names.push_back(row.name);
    EXPECT_EQ(names, kinds);
}

// The lists macro writers read: the read-me's table ("| `Name` | `{guid}` |
// what it is |") and the FAR 3 help's topic of each language ("  Name  {guid}").
TEST(Far3Guids, TheReadMeAndTheHelpListEveryBoxGuidAsTheTableHasIt) {
    std::vector<std::string> table;
    for (const BoxGuidRow& entry : BoxGuids) table.push_back(std::string(entry.name) + " " + GuidText(entry.guid));
    const std::regex readMeRow("^\\| `(\\w+)` \\| `(\\{[0-9a-f-]{36}\\})` \\| .+ \\|$");
    const std::regex helpRow("^  (\\w+) +(\\{[0-9a-f-]{36}\\})$");
    const struct {
        const char* file;
        const std::regex& row;
    } lists[] = {{"README.md", readMeRow}, {"lang/MpioEng.hlf", helpRow}, {"lang/MpioRus.hlf", helpRow}};
    for (const auto& list : lists) {
        std::ifstream text(std::string("Z:") + SOURCE_DIR + "/" + list.file);
        ASSERT_TRUE(text.good()) << list.file;
        std::vector<std::string> listed;
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::smatch match;
            if (std::regex_match(line, match, list.row)) listed.push_back(match[1].str() + " " + match[2].str());
        }
        EXPECT_EQ(listed, table) << list.file;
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
