// The host may still hold the items of a listing the plugin has read anew:
// every panel whose listing is replaced is shown again, and an item of a
// listing that is gone is never acted on.
#include <gtest/gtest.h>

#include "core/mem.h"
#include "device/connection.h"
#include "device/device_panel.h"
#include "far1/host_adapter.h"
#include "far1/panel_calls.h"
#include "far1/panel_records.h"
#include "host/messages.h"
#include "player_fixture.h"
#include "tests/unit/fake_host.h"
#include "transcript_text.h"

namespace {

// Two player panels; the plugins menu's tools work on the one made last,
// which is passive when the user presses F11 on the other.
struct ToolCase {
    const char* name;
    const char* answers;  // the plugins menu and the tool's own boxes
    std::vector<std::string> internalAfter;
};

class StaleItemsTool : public PlayerTest, public ::testing::WithParamInterface<ToolCase> {};

// After the tool on the passive panel, F8, F5 and Shift+F6 on named files
// of that panel act on exactly those files.
TEST_P(StaleItemsTool, ThePassivePanelShowsTheNewListingAndActsOnTheNamedFiles) {
    const ToolCase& c = GetParam();
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) AddFile(0, name, 1000);
    uint32_t size = 2000;
    for (const char* name : {"d.mp3", "e.mp3", "f.mp3", "g.mp3"}) AddFile(1, name, size += 100);
    const PlayerFile e = player.memories[1].files[1];
    CreateDirectoryA((folder + "out").c_str(), nullptr);
    HostRun run = Play(std::string("open disks\nopen disks\npanel 1\n") + c.answers +
                       "open plugins\npanel 2\n"
                       "select d.mp3 f.mp3\ndelete silent\n"
                       "unselect\ncursor e.mp3\nget out silent\n"
                       "cursor g.mp3\nanswer dialog 5 set 3=h.mp3\nkey Shift+F6\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.InOrder({": open plugins", "CONTROL FCTL_UPDATEPANEL handle=panel2", ": panel 2"}))
        << "the passive panel is shown anew\n" << run.transcript;
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), c.internalAfter);
    std::vector<std::string> card = Names(after, 1);
    std::sort(card.begin(), card.end());
    EXPECT_EQ(card, (std::vector<std::string>{"e.mp3", "h.mp3"}));
    EXPECT_EQ(ReadLocal("out\\e.mp3"), Content(1, e));
    EXPECT_FALSE(LocalExists("out\\d.mp3") || LocalExists("out\\f.mp3") || LocalExists("out\\g.mp3"));
}

INSTANTIATE_TEST_SUITE_P(
    Tools, StaleItemsTool,
    ::testing::Values(
        // Ctrl+Down on the card's first file: its entries are read anew.
        ToolCase{"Order", "answer menu 1\nanswer menu 1\nanswer menu 0 break 1\nanswer esc\n",
                 {"a.mp3", "b.mp3", "c.mp3"}},
        ToolCase{"Format", "answer menu 4\nanswer menu 0\nanswer button 1\n", {}},
        ToolCase{"Presets", "answer menu 2\nanswer dialog 63\n", {"fmconfig.dat", "a.mp3", "b.mp3", "c.mp3"}}),
    [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

// In this process against the simulated player, with a stand-in host that
// hands back whatever items the test gives it.
class StaleItemsInProcess : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        for (int id = 0; Msg(id).compare(0, 12, "<no message ") != 0; ++id) host.texts[id] = Msg(id);
        SetDllDirectoryA((BinFolder() + "..\\sim").c_str());
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) AddFile(0, name, 1000);
        Store();
        panel = new DevicePanel;
        ASSERT_TRUE(DeviceReady);
        PluginPanelItem* items = nullptr;
        int count = 0;
        ASSERT_TRUE(FillFindData(*panel, &items, &count));
        old.assign(items, items + count);
        MemFree(items);
    }

    void TearDown() override {
        delete panel;
        SetDllDirectoryA(nullptr);
        PlayerTest::TearDown();
    }

    FakeHost host;
    DevicePanel* panel = nullptr;
    std::vector<PluginPanelItem> old;  // the items of the first listing
};

// The listing is read anew (its entries freed, new ones made in their
// blocks); the old items' values, and an entry's address as a value, name
// no entry: nothing is erased or copied, and the panel is shown again.
TEST_F(StaleItemsInProcess, ItemsOfAListingThatIsGoneAreNeverActedOn) {
    panel->ReadListing();
    PluginPanelItem address = old[0];
    address.UserData = reinterpret_cast<DWORD>(panel->Entries.At(0));
    for (PluginPanelItem* item : {&old[0], &address}) {
        PanelItem taken;
        ItemFromHost(*item, taken);
        EXPECT_EQ(panel->EntryOfItem(taken), nullptr);
        host.panelCalls.clear();
        EXPECT_EQ(DeleteHostFiles(*panel, item, 1, OPM_SILENT), 0);
        char dest[MAX_PATH];
        lstrcpynA(dest, (folder + "out").c_str(), sizeof dest);
        CreateDirectoryA(dest, nullptr);
        EXPECT_EQ(GetHostFiles(*panel, item, 1, 1, dest, OPM_SILENT), 0);
        bool shown = false;
        for (const FakeHost::PanelCall& call : host.panelCalls)
            shown |= call.panel == panel && call.request == PANEL_UPDATE;
        EXPECT_TRUE(shown) << "the panel is shown again";
    }
    EXPECT_EQ(DeleteHostFiles(*panel, old.data(), static_cast<int>(old.size()), OPM_SILENT), 0);
    EXPECT_EQ(Names(Reload(), 0), (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"}));
    EXPECT_FALSE(LocalExists("out\\a.mp3"));
    // Items of the present listing still work.
    PluginPanelItem* items = nullptr;
    int count = 0;
    ASSERT_TRUE(FillFindData(*panel, &items, &count));
    EXPECT_EQ(DeleteHostFiles(*panel, &items[1], 1, OPM_SILENT), 1);
    MemFree(items);
    EXPECT_EQ(Names(Reload(), 0), (std::vector<std::string>{"a.mp3", "c.mp3"}));
}

}  // namespace
