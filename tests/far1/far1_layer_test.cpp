/*
 * Checks the layer between the plugin's shared code and a FAR 1 host, both in what goes out to the
 * host and in what comes back. In the fixture tests RecordedServices takes the host's place: a
 * test sets the answers it needs in services, makes a shared call and reads the newest record with
 * back(). The panel tests add a DevicePanel with handmade entries and hand it to the functions
 * that fill the host's structures. The last two tests use no fixture and convert the host's items
 * and operation modes directly.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "core/mem.h"
#include "device/connection.h"
#include "device/device_panel.h"
#include "far1/far_services.h"
#include "far1/keys.h"
#include "far1/panel_calls.h"
#include "far1/panel_records.h"
#include "host/host.h"
#include "recorded_services.h"
#include "ui/dialog_builder.h"
#include "ui/menu_builder.h"
#include "ui/message_builder.h"

namespace {

// GoogleTest builds the fixture anew for each test, so each one works with its own services
// object.
class Far1Layer : public ::testing::Test {
protected:
    RecordedServices services;
};

// The rows cover single flags, several joined, a button set alone and a button set joined with a
// flag, so a conversion that handles only one bit at a time or drops the button set fails here.
TEST_F(Far1Layer, BoxFlagsBecomeTheHostsAndTheModuleNumberGoesAlong) {
    struct Case {
        DWORD shared;
        DWORD host;
    } cases[] = {
        {BOX_WARNING, FMSG_WARNING},
        {BOX_KEEPBACKGROUND | BOX_DOWN | BOX_LEFTALIGN, FMSG_KEEPBACKGROUND | FMSG_DOWN | FMSG_LEFTALIGN},
        {0x00030000, FMSG_MB_ABORTRETRYIGNORE},
        {BOX_WARNING | 0x00060000, FMSG_WARNING | FMSG_MB_RETRYCANCEL},
        {0, 0},
    };
    for (const Case& c : cases) {
        const char* lines[] = {"Title", "body", "Button"};
        // The 3 counts all the lines and the 1 says how many of them, taken from the end, are
        // buttons. Here "Button" is the button and "Title" and "body" are text.
        CurrentHost->Message(BOX_KIND_DELETE_QUESTION, c.shared, "Topic", lines, 3, 1);
        EXPECT_EQ(services.messages.back().flags, c.host) << std::hex << c.shared;
        EXPECT_EQ(services.messages.back().module, RecordedServices::MODULE_NUMBER);
        EXPECT_EQ(services.messages.back().items, (std::vector<std::string>{"Title", "body", "Button"}));
        EXPECT_EQ(services.messages.back().buttonsNumber, 1);
    }
}

// The plugin's own Ok button takes the place of the host's.
TEST_F(Far1Layer, AnOkBoxReachesTheHostWithThePluginsButton) {
    MessageBuilder box(BOX_KIND_DELETE_QUESTION, 0, nullptr);
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, "Title", -1);
    // BOX_BUTTONS_OK must not show up in the host's flags. The button travels as the last line
    // instead and is counted in buttonsNumber.
    EXPECT_EQ(services.messages.back().flags, FMSG_WARNING);
    EXPECT_EQ(services.messages.back().items, (std::vector<std::string>{"Title", "text"}));
    EXPECT_EQ(services.messages.back().buttonsNumber, 1);
}

TEST_F(Far1Layer, MenusGetTheHostsFlagsLinesAndBreakKeys) {
    // The recorded host will report this break code, so it has to be set before Show. It comes
    // back in menu.breakCode at the end.
    services.menuBreakCode = 2;
    MenuBuilder menu(BOX_KIND_ORDER_MENU, "Order", MENU_WRAPMODE | MENU_AUTOHIGHLIGHT, "ChangeOrder");
    menu.AddItem("first", true, 0);
    menu.AddSeparator();
    menu.AddItem("third", false, 1);
    // The closing 0 ends the list and is not a key: four keys are expected on the host's side.
    menu.SetBreakKeys(KEY_CTRL | VK_UP, KEY_SHIFT | VK_F6, KEY_ALT | KEY_CTRL | 'R', VK_F2, 0);
    menu.Show();
    const RecordedServices::MenuCall& call = services.menus.back();
    EXPECT_EQ(call.module, RecordedServices::MODULE_NUMBER);
    EXPECT_EQ(call.flags, static_cast<DWORD>(FMENU_WRAPMODE | FMENU_AUTOHIGHLIGHT));
    // The host wants the virtual key code in the low word and the modifiers in the high word, with
    // Ctrl as 1, Alt as 2 and Shift as 4. Ctrl+Up is 0x10026, Shift+F6 is 0x40075, and Ctrl+Alt+R
    // is 0x30052 because 1 and 2 make 3.
    EXPECT_EQ(call.breakKeys, (std::vector<int>{0x10026, 0x40075, 0x30052, 0x71}));
    ASSERT_EQ(call.items.size(), 3u);
    EXPECT_STREQ(call.items[0].Text, "first");
    EXPECT_EQ(call.items[0].Selected, 1);
    EXPECT_EQ(call.items[1].Separator, 1);
    EXPECT_EQ(call.items[2].Checked, 1);
    EXPECT_EQ(menu.breakCode, 2);

    // With no items and no break keys the host must get null pointers, not pointers to empty
    // arrays.
    MenuBuilder bare(BOX_KIND_ORDER_MENU, "Title", 0, nullptr);
    bare.Show();
    EXPECT_TRUE(services.menus.back().itemsNull);
    EXPECT_TRUE(services.menus.back().breakKeysNull);
    EXPECT_EQ(services.menus.back().flags, 0u);
}

// The host centres a dialog given -1 for its left and top edges, and takes
// its size where the right and bottom edges go.
TEST_F(Far1Layer, DialogsAreCentredWithTheHostsTypesFlagsAndPointers) {
    static const char mask[] = "999.99";
    bool flag = true;
    DialogBuilder dialog(BOX_KIND_CONFIG_DIALOG, 11, "Config");
    // Each control joins the dialog as it is constructed, so the order of these declarations is
    // the order of the items: the frame is 0, the check box 1, and so on to the Cancel button at
    // 6. The indexes below depend on it.
    DialogCheckBox box(&dialog, 25, &flag);
    DialogEdit path(&dialog, "C:\\", X_AUTO, 20, "Copy");
    DialogFixEdit frequency(&dialog, "08750", X_AUTO, 6);
    frequency.SetMask(mask);
    DialogSeparator separator(&dialog);
    DialogButton ok(&dialog, 1, X_AUTO);
    DialogButton cancel(&dialog, 2, X_CENTER);
    dialog.Run();

    const RecordedServices::DialogCall& call = services.dialogs.back();
    EXPECT_EQ(call.module, RecordedServices::MODULE_NUMBER);
    EXPECT_EQ(call.x1, -1);
    EXPECT_EQ(call.y1, -1);
    // Item 0 is the frame, which the builder adds itself. The size asked for is the frame's far
    // corner plus the margin, with 2 more across and 1 more down.
    const DialogRecord& frame = *dialog.items.At(0)->record;
    EXPECT_EQ(call.x2, frame.X2 + dialog.marginX + 2);
    EXPECT_EQ(call.y2, frame.Y2 + dialog.marginY + 1);
    ASSERT_EQ(call.items.size(), 7u);
    struct Expected {
        int type;
        DWORD flags;
    } expected[] = {{DI_DOUBLEBOX, 0},        {DI_CHECKBOX, 0}, {DI_EDIT, DIF_HISTORY},
                    {DI_FIXEDIT, DIF_MASKEDIT}, {DI_TEXT, DIF_SEPARATOR}, {DI_BUTTON, DIF_CENTERGROUP},
                    {DI_BUTTON, DIF_CENTERGROUP}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(call.items[i].Type, expected[i].type) << i;
        EXPECT_EQ(call.items[i].Flags, expected[i].flags) << i;
        // The positions are compared with the dialog's own records and not with fixed numbers, so
        // a change of layout does not break this test as long as both sides agree.
        const DialogRecord& record = *dialog.items.At(i)->record;
        EXPECT_EQ(call.items[i].X1, record.X1) << i;
        EXPECT_EQ(call.items[i].Y1, record.Y1) << i;
        EXPECT_EQ(call.items[i].Focus, record.Focus) << i;
        EXPECT_EQ(call.items[i].DefaultButton, record.DefaultButton) << i;
        EXPECT_STREQ(call.items[i].Data, record.Data) << i;
    }
    // Selected, History and Mask share one field in the host's item, so which of them may be read
    // depends on the item's type.
    EXPECT_EQ(call.items[1].Selected, 1);
    EXPECT_STREQ(call.items[2].History, "Copy");
    // This compares pointers, not text: the host gets the caller's own mask, which therefore has
    // to outlive the dialog.
    EXPECT_EQ(call.items[3].Mask, mask);
}

// Warning colours come only through DialogEx; a host without it (before
// 1.70) still shows the dialog, plainly, and every other dialog keeps to Dialog.
TEST_F(Far1Layer, AWarningDialogGoesThroughDialogExWithTheHostsFlag) {
    struct Case {
        DWORD flags;
        bool hostHasDialogEx;
        bool ex;
        DWORD hostFlags;
    } cases[] = {
        {DIALOG_WARNING, true, true, FDLG_WARNING},
        {DIALOG_WARNING, false, false, 0},
        {0, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        if (!c.hostHasDialogEx) HostServices.DialogEx = nullptr;
        DialogBuilder dialog(BOX_KIND_OVERWRITE, 11, "Overwrite");
        // The flags are a plain field, read when the dialog runs, so they are set after
        // construction and before Run.
        dialog.flags = c.flags;
        dialog.AddText("text");
        DialogButton ok(&dialog, 1, X_CENTER);
        dialog.Run();
        const RecordedServices::DialogCall& call = services.dialogs.back();
        EXPECT_EQ(call.ex, c.ex);
        EXPECT_EQ(call.flags, c.hostFlags);
        EXPECT_EQ(call.x1, -1);
        // The frame, the text and the button make three items, which puts the button at index 2.
        ASSERT_EQ(call.items.size(), 3u);
        EXPECT_EQ(call.items[2].Type, DI_BUTTON);
    }
}

// The host writes into its own records: what the user left comes back into
// the shared records, a state only where the host's field held one.
TEST_F(Far1Layer, WhatTheUserLeftInADialogComesBack) {
    bool flag = false;
    DialogBuilder dialog(BOX_KIND_CONFIG_DIALOG, 0, nullptr);
    DialogCheckBox box(&dialog, 5, &flag);
    DialogEdit path(&dialog, "C:\\", X_AUTO, 20, "Copy");
    DialogButton ok(&dialog, 1, X_AUTO);
    ok.options = ITEM_ACCEPT;
    dialog.Run();  // records the items as handed over
    // The answer starts as a copy of what the first Run sent, so the fields the test does not edit
    // keep the values the plugin gave them. Only the check box and the path then change.
    services.dialogAnswer = services.dialogs.back().items;
    services.dialogAnswer[1].Selected = 1;
    lstrcpyA(services.dialogAnswer[2].Data, "D:\\music");
    // The host answers with the index of the item that closed the dialog. After the frame, the
    // check box and the edit, 3 is the Ok button, and Run turns it into a pointer to that control.
    services.dialogResult = 3;
    EXPECT_EQ(dialog.Run(), &ok);
    EXPECT_TRUE(flag);
    char text[MAX_PATH];
    path.GetText(text, sizeof text);
    EXPECT_STREQ(text, "D:\\music");
    // The history name shares its field with the check box state, so copying a state back for an
    // edit would overwrite this pointer.
    EXPECT_STREQ(path.record->History, "Copy");
}

TEST_F(Far1Layer, PanelRequestsBecomeTheHostsCommands) {
    // Only the address of mine matters: it stands for a panel and must reach the host unchanged as
    // the handle. ACTIVE_PANEL is the exception and becomes INVALID_HANDLE_VALUE.
    int mine = 0;
    struct Case {
        void* panel;
        PanelRequest request;
        HANDLE handle;
        int command;
        void* param;
    } cases[] = {
        {&mine, PANEL_UPDATE, &mine, FCTL_UPDATEPANEL, reinterpret_cast<void*>(1)},
        {&mine, PANEL_REDRAW, &mine, FCTL_REDRAWPANEL, nullptr},
        {ACTIVE_PANEL, PANEL_UPDATE, INVALID_HANDLE_VALUE, FCTL_UPDATEPANEL, reinterpret_cast<void*>(1)},
        {ACTIVE_PANEL, PANEL_REDRAW_OTHER, INVALID_HANDLE_VALUE, FCTL_REDRAWANOTHERPANEL, nullptr},
        {&mine, PANEL_UPDATE_OTHER, &mine, FCTL_UPDATEANOTHERPANEL, reinterpret_cast<void*>(1)},
        {&mine, PANEL_CLOSE, &mine, FCTL_CLOSEPLUGIN, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(CurrentHost->Panel(c.panel, c.request));
        const RecordedServices::ControlCall& call = services.controls.back();
        EXPECT_EQ(call.plugin, c.handle) << c.request;
        EXPECT_EQ(call.command, c.command) << c.request;
        EXPECT_EQ(call.param, c.param) << c.request;
    }
}

// The host answers for its own handle of the panel, and its focus tells.
TEST_F(Far1Layer, APanelIsActiveWhereTheHostGivesItTheFocus) {
    int mine = 0;
    // The focus changes between two calls for the same panel, so an answer remembered from the
    // first call would fail the second.
    for (int focus : {1, 0}) {
        services.panel.Focus = focus;
        EXPECT_EQ(CurrentHost->IsActivePanel(&mine), focus != 0);
        const RecordedServices::ControlCall& call = services.controls.back();
        EXPECT_EQ(call.plugin, static_cast<HANDLE>(&mine));
        EXPECT_EQ(call.command, FCTL_GETPANELINFO);
    }
}

// Names must fit the host's cFileName field, since lstrcpyA does not check the length. The fixed
// size of 1234 is what the CallItems test expects to read back.
PluginPanelItem HostItem(const char* name, DWORD attributes, DWORD userData) {
    PluginPanelItem item = {};
    lstrcpyA(item.FindData.cFileName, name);
    item.FindData.dwFileAttributes = attributes;
    item.FindData.nFileSizeLow = 1234;
    item.UserData = userData;
    return item;
}

TEST_F(Far1Layer, TheCurrentAndTheOtherPanelsItemsArriveInSharedTerms) {
    PluginPanelItem items[] = {HostItem("a.mp3", FILE_ATTRIBUTE_ARCHIVE, 5), HostItem("list.m3u", 0, 0)};
    // The recorded panel only points at the local array, so items has to live through all the
    // calls below.
    services.panel.PanelItems = items;
    services.panel.ItemsNumber = 2;
    services.panel.CurrentItem = 1;
    lstrcpyA(services.panel.CurDir, "C:\\Music");
    PanelItem item;
    ASSERT_TRUE(CurrentHost->GetCurrentItem(nullptr, item));
    EXPECT_STREQ(item.name.Data(), "list.m3u");
    EXPECT_EQ(services.controls.back().command, FCTL_GETPANELINFO);

    OtherPanel other;
    ASSERT_TRUE(CurrentHost->GetOtherPanel(nullptr, other));
    EXPECT_EQ(services.controls.back().command, FCTL_GETANOTHERPANELINFO);
    EXPECT_TRUE(other.hostFolder);
    EXPECT_STREQ(other.folder.Data(), "C:\\Music");
    ASSERT_TRUE(other.hasCurrent);
    EXPECT_STREQ(other.current.name.Data(), "list.m3u");

    services.panel.Plugin = 1;
    CurrentHost->GetOtherPanel(nullptr, other);
    EXPECT_FALSE(other.hostFolder) << "a plugin's panel holds no folder of the host";
    // With two items the valid positions are 0 and 1. These are the nearest values outside on
    // either side, and neither may yield an item.
    for (int cursor : {-1, 2}) {
        services.panel.CurrentItem = cursor;
        EXPECT_FALSE(CurrentHost->GetCurrentItem(nullptr, item)) << cursor;
    }
}

TEST_F(Far1Layer, TheHostsKeysInSharedTerms) {
    struct Case {
        int key;
        unsigned state;
        int shared;
    } cases[] = {
        {'R', PKF_CONTROL, KEY_CTRL | 'R'},
        {VK_F6, PKF_SHIFT, KEY_SHIFT | VK_F6},
        {VK_F4, 0, VK_F4},
        {VK_UP, PKF_CONTROL | PKF_ALT | PKF_SHIFT, KEY_CTRL | KEY_ALT | KEY_SHIFT | VK_UP},
        // The host's preprocessing pass is no key of the panel's own.
        {'R', PKF_CONTROL | PKF_PREPROCESS, 0},
        {VK_F4, PKF_PREPROCESS, 0},
    };
    // Each modifier in the state adds its own bit to the virtual key code, so they combine freely,
    // and a key without modifiers stays as it is. A result of 0 means there is no key to handle.
    for (const Case& c : cases) EXPECT_EQ(CoreKey(c.key, c.state), c.shared) << c.key << " " << c.state;
}

// FAR 1.70 beta 5 (build 1634) is the first to report its settings; an
// older host asks for everything.
TEST_F(Far1Layer, ConfirmationsFollowTheHostFromTheBuildThatReportsThem) {
    // The high word of the version is the build and the low word holds the major and minor
    // numbers. 0x06620146 is 1.70 (bytes 1 and 0x46) with build 0x0662, or 1634, while 0x05000146
    // is 1.70 with the older build 1280. 0x00000200 is 2.0 with build 0 and still counts as newer,
    // so the low word has to be compared before the build.
    struct Case {
        DWORD version;
        DWORD settings;
        bool copy, move, erase;
    } cases[] = {
        {0, 0, true, true, true},
        {0x05000146, 0, true, true, true},
        {0x06620146, FCS_MOVEOVERWRITE, false, true, false},
        {0x06620146, FCS_COPYOVERWRITE | FCS_DELETE, true, false, true},
        {0x00000200, 0, false, false, false},
    };
    for (const Case& c : cases) {
        services.farVersion = c.version;
        services.confirmations = c.settings;
        EXPECT_EQ(CurrentHost->Confirms(CONFIRM_COPY_OVERWRITE), c.copy) << std::hex << c.version;
        EXPECT_EQ(CurrentHost->Confirms(CONFIRM_MOVE_OVERWRITE), c.move) << std::hex << c.version;
        EXPECT_EQ(CurrentHost->Confirms(CONFIRM_DELETE), c.erase) << std::hex << c.version;
    }
}

TEST_F(Far1Layer, SettingsLiveUnderTheHostsRootKey) {
    // The test writes to the real registry of the current user. A value left by a run that stopped
    // early would hide the default of 7 expected next.
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\MpioLayerTest\\Quorvik");
    EXPECT_EQ(CurrentHost->ReadSetting("DisksMenuHotkey", 7), 7u);
    CurrentHost->WriteSetting("DisksMenuHotkey", 3);
    EXPECT_EQ(CurrentHost->ReadSetting("DisksMenuHotkey", 7), 3u);
    HKEY key;
    // Opening the key directly proves where the setting went, which reading it back through the
    // same layer could not.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\MpioLayerTest\\Quorvik", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\MpioLayerTest\\Quorvik");
    // RegDeleteKeyA does not remove a key that has subkeys, so the parent goes last.
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\MpioLayerTest");
}

// A panel of entries made by hand: no player is connected.
class Far1Panel : public Far1Layer {
protected:
    void SetUp() override {
        // DeviceReady is true only while the panel is constructed and is false again before the
        // test body runs.
        DeviceReady = true;
        panel = new DevicePanel;
        DeviceReady = false;
    }
    void TearDown() override { delete panel; }

    void Add(const char* name, unsigned size) {
        DeviceFindRecord record = {};
        lstrcpynA(record.Name, name, sizeof record.Name);
        // The count is read before the entry is added, so the first entry gets 0 and the second 1.
        record.Size = size;
        panel->Entries.Add(new DeviceEntry(panel, record, 0, panel->Entries.count));
    }

    DevicePanel* panel = nullptr;
};

TEST_F(Far1Panel, FindDataCarriesEachEntryAndCutsNamesToTheHostsField) {
    std::string longName(1035, 'n');
    Add("song.mp3", 77);
    Add(longName.c_str(), 5);
    PluginPanelItem* items = nullptr;
    int count = 0;
    ASSERT_TRUE(FillFindData(*panel, &items, &count));
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(items[0].FindData.cFileName, "song.mp3");
    EXPECT_EQ(items[0].FindData.nFileSizeLow, 77u);
    EXPECT_EQ(items[0].FindData.nFileSizeHigh, 0u);
    EXPECT_EQ(items[0].FindData.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(items[0].UserData, panel->Entries.At(0)->ItemId);
    // The host's name field has MAX_PATH, or 260, characters including the terminator, which
    // leaves 259 of the 1035.
    EXPECT_EQ(strlen(items[1].FindData.cFileName), 259u);
    // FillFindData allocates the array and the caller frees it with MemFree.
    MemFree(items);

    // After the free, items still holds the old address and count is still 2. A refused call must
    // therefore reset both, or the caller could use or free the array again.
    panel->PlayerGone = true;
    EXPECT_FALSE(FillFindData(*panel, &items, &count));
    EXPECT_EQ(items, nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(Far1Panel, OpenPluginInfoOpensUnsortedInViewFourWithTheInformationLines) {
    OpenPluginInfo info = {};
    FillOpenPluginInfo(*panel, info);
    EXPECT_EQ(info.StructSize, static_cast<int>(sizeof info));
    EXPECT_EQ(info.Flags, static_cast<DWORD>(OPIF_USEHIGHLIGHTING | OPIF_ADDDOTS));
    EXPECT_STREQ(info.CurDir, "");
    EXPECT_STREQ(info.Format, "mpio");
    EXPECT_STREQ(info.PanelTitle, " text ");
    // The host takes the view as a digit character, so this is '4' and not the number 4.
    EXPECT_EQ(info.StartPanelMode, '4');
    EXPECT_EQ(info.StartSortMode, SM_UNSORTED);
    // The count is asserted first because the loop below reads that many lines from the host's
    // array.
    ASSERT_EQ(info.InfoLinesNumber, INFO_LINE_COUNT);
    for (int i = 0; i < INFO_LINE_COUNT; ++i) {
        EXPECT_STREQ(info.InfoLines[i].Text, panel->InfoLines[i].Text) << i;
        EXPECT_STREQ(info.InfoLines[i].Data, panel->InfoLines[i].Data) << i;
        EXPECT_EQ(info.InfoLines[i].Separator, panel->InfoLines[i].Separator ? 1 : 0) << i;
    }
    // The loop only shows that both sides agree. These two lines pin the actual values, one
    // separator and one ordinary line.
    EXPECT_EQ(info.InfoLines[0].Separator, 1);
    EXPECT_EQ(info.InfoLines[1].Separator, 0);
}

// The items an operation is done with lose their selection in the host's
// array; the others keep theirs.
TEST(Far1CallItems, OnlyTheItemsDoneWithLoseTheirSelection) {
    PluginPanelItem items[] = {HostItem("a", 0, 1), HostItem("b", 0, 2), HostItem("c", 0, 3)};
    // The second flag shows that clearing the selection leaves the other bits alone.
    for (PluginPanelItem& item : items) item.Flags = PPIF_SELECTED | PPIF_USERDATA;
    CallItems taken(items, 3);
    ASSERT_TRUE(taken.Ok());
    EXPECT_STREQ(taken.items[1].name.Data(), "b");
    EXPECT_EQ(taken.items[1].size, 1234u);
    EXPECT_EQ(taken.items[2].id, 3u);
    EXPECT_TRUE(taken.items[0].selected);
    // The change is made in the shared item, and WriteBack carries it to the host's item at the
    // same index.
    taken.items[1].selected = false;
    taken.WriteBack();
    EXPECT_EQ(items[0].Flags, PPIF_SELECTED | PPIF_USERDATA);
    EXPECT_EQ(items[1].Flags, static_cast<DWORD>(PPIF_USERDATA));
    EXPECT_EQ(items[2].Flags, PPIF_SELECTED | PPIF_USERDATA);
}

}  // namespace

// Each of the host's OpMode bits becomes the shared mode of the same
// meaning, alone and together, as FAR joins them for F3, Ctrl+Q, Alt+F7 and F4.
TEST(Far1OperationModes, EveryHostModeBecomesItsSharedMode) {
    // The joined rows make sure that one mode does not push out another, as a conversion that
    // stops at its first match would.
    struct Case {
        int host;
        int shared;
    } cases[] = {
        {0, 0},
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
        {0x80 | OPM_EDIT, OP_EDIT},  // a bit the plugin does not know
    };
    for (const Case& c : cases) EXPECT_EQ(OperationMode(c.host), c.shared) << c.host;
}
