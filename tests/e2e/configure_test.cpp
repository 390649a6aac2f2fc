#include <gtest/gtest.h>

#include "host/messages.h"
#include "player_fixture.h"

namespace {

// The dialog's items: 1 and 4 the check boxes, 2 the hotkey field, 6 Ok, 7 Cancel.
const char* const VALUE_NAMES[] = {"AddToDisksMenu", "DisksMenuHotkey", "AddToPluginsMenu"};

class Configuration : public PlayerTest {
protected:
    std::string Title() { return "\"" + AsRecorded(Msg(MPluginTitle)) + "\""; }

    // The menus as GetPluginInfo reports them.
    std::string Menus(bool disks, int hotkey, bool plugins) {
        return "disks=[" + (disks ? Title() : "") + "] hotkeys=[" + (disks ? std::to_string(hotkey) : "") +
               "] plugins=[" + (plugins ? Title() : "") + "] config=[" + Title() + "]";
    }

    // The dialog's picture of the settings: both boxes and the field.
    static void ExpectShown(const HostRun& run, bool disks, int hotkey, bool plugins) {
        auto item = [&](int index) {
            std::vector<std::string> lines = EventLines(run, "DITEM " + std::to_string(index) + " ");
            return lines.empty() ? std::string() : lines[0];
        };
        EXPECT_NE(item(1).find(disks ? " selected=1 " : " selected=0 "), std::string::npos) << item(1);
        EXPECT_NE(item(2).find(" data=\"" + std::to_string(hotkey) + "\""), std::string::npos) << item(2);
        EXPECT_NE(item(4).find(plugins ? " selected=1 " : " selected=0 "), std::string::npos) << item(4);
    }

    void ExpectStored(DWORD disks, DWORD hotkey, DWORD plugins) {
        DWORD expected[] = {disks, hotkey, plugins};
        for (int i = 0; i < 3; ++i) {
            DWORD value = 0xDEAD;
            EXPECT_TRUE(GetSetting(VALUE_NAMES[i], value)) << VALUE_NAMES[i];
            EXPECT_EQ(value, expected[i]) << VALUE_NAMES[i];
        }
    }

    // Each case of a table starts with no stored settings.
    void ClearSettings() { RegDeleteKeyA(HKEY_CURRENT_USER, (RootKey() + "\\Quorvik").c_str()); }

    void ExpectNothingStored() {
        for (const char* name : VALUE_NAMES) {
            DWORD value;
            EXPECT_FALSE(GetSetting(name, value)) << name << " = " << value;
        }
    }
};

// A confirmed dialog stores all three values, the menus follow at once, and
// the next start of the host reads the same values back.
TEST_F(Configuration, AConfirmedDialogStoresTheSettingsForNowAndTheNextStart) {
    struct Case {
        const char* why;
        int storedDisks;  // a value in the registry before, or -1
        const char* answer;
        bool disks;
        int hotkey;
        bool plugins;
    } cases[] = {
        {"a stored 5 is a checked box", 5, "answer dialog 6", true, 0, true},
        {"hotkey typed", -1, "answer dialog 6 set 2=7", true, 7, true},
        {"both boxes off", -1, "answer dialog 6 check 1=0 check 4=0", false, 0, false},
        {"plugins menu only", -1, "answer dialog 6 check 1=0 set 2=3", false, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ClearSettings();
        if (c.storedDisks >= 0) SetSetting("AddToDisksMenu", c.storedDisks);
        HostRun run = Play(std::string(c.answer) + "\nconfigure\ninfo\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_TRUE(run.Has("DIALOG x1=-1 y1=-1 x2=35 y2=9 help=\"Config\" items=8")) << run.transcript;
        ExpectShown(run, true, 0, true);
        EXPECT_TRUE(run.Has("Configure(0) -> 1")) << run.transcript;
        std::vector<std::string> info = EventLines(run, "GetPluginInfo ");
        ASSERT_EQ(info.size(), 2u) << run.transcript;
        EXPECT_NE(info[1].find(Menus(c.disks, c.hotkey, c.plugins)), std::string::npos) << info[1];
        ExpectStored(c.disks, c.hotkey, c.plugins);

        HostRun next = Play("answer esc\nconfigure\n");
        ASSERT_EQ(next.exitCode, 0) << next.transcript;
        info = EventLines(next, "GetPluginInfo ");
        ASSERT_EQ(info.size(), 1u) << next.transcript;
        EXPECT_NE(info[0].find(Menus(c.disks, c.hotkey, c.plugins)), std::string::npos) << info[0];
        ExpectShown(next, c.disks, c.hotkey, c.plugins);
    }
}

// Cancel and Esc change nothing. The hotkey field closing the dialog (Enter
// in it) takes the dialog's values into the settings held in memory, which
// the next dialog shows, but writes nothing and leaves the menus alone.
TEST_F(Configuration, ADialogNotClosedByOkWritesNothing) {
    struct Case {
        const char* answer;
        bool disksAfter;
        int hotkeyAfter;
    } cases[] = {
        {"answer dialog 7 check 1=0 set 2=5", true, 0},
        {"answer esc", true, 0},
        {"answer dialog 2 check 1=0 set 2=9", false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ClearSettings();
        HostRun run = Play(std::string(c.answer) + "\nconfigure\ninfo\nanswer esc\nconfigure\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        std::vector<std::string> results = EventLines(run, "Configure(0) -> ");
        ASSERT_EQ(results.size(), 2u) << run.transcript;
        EXPECT_EQ(results[0].find("Configure(0) -> 0 "), 0u) << results[0];
        std::vector<std::string> info = EventLines(run, "GetPluginInfo ");
        ASSERT_EQ(info.size(), 2u) << run.transcript;
        EXPECT_NE(info[1].find(Menus(true, 0, true)), std::string::npos) << info[1];
        ExpectNothingStored();
        size_t second = run.transcript.find("SCRIPT 5: configure");
        ASSERT_NE(second, std::string::npos);
        HostRun again;
        again.transcript = run.transcript.substr(second);
        ExpectShown(again, c.disksAfter, c.hotkeyAfter, true);
    }
}

}  // namespace
