/*
 * Keeps the menu texts and disk hotkey in global lists that FillPluginInfo lends to the host by
 * pointer. MakeMenuLists comes first, once the settings are loaded; RebuildMenuStrings follows a
 * settings change, and FreeMenuLists ends their use.
 */
#include "far1/menu_strings.h"

#include "host/host.h"
#include "host/messages.h"
#include "tools/plugin_lifecycle.h"
#include "tools/settings.h"

TextList* DiskMenuTexts;
ValueArray* DiskMenuHotkeys;
TextList* PluginMenuTexts;
TextList* ConfigMenuTexts;

void MakeMenuLists() {
    DiskMenuTexts = new TextList(4);
    DiskMenuHotkeys = new ValueArray(16, sizeof(int));
    PluginMenuTexts = new TextList(4);
    ConfigMenuTexts = new TextList(4);
    RebuildMenuStrings();
    // Added once and outside RebuildMenuStrings, which does not clear this list; adding it there
    // would repeat the line after each change.
    if (ConfigMenuTexts) ConfigMenuTexts->Add(GetMsg(MPluginTitle));
}

void RebuildMenuStrings() {
    if (DiskMenuTexts) DiskMenuTexts->RemoveAll();
    if (DiskMenuHotkeys) DiskMenuHotkeys->Clear();
    if (PluginMenuTexts) PluginMenuTexts->RemoveAll();
    // Both lists must exist, because the host gets one count for texts and hotkeys.
    if (Settings.AddToDisksMenu && DiskMenuTexts && DiskMenuHotkeys) {
        DiskMenuTexts->Add(GetMsg(MPluginTitle));
        DiskMenuHotkeys->Add(&Settings.DisksMenuHotkey);
    }
    if (Settings.AddToPluginsMenu && PluginMenuTexts) PluginMenuTexts->Add(GetMsg(MPluginTitle));
}

void FreeMenuLists() {
    delete DiskMenuTexts;
    delete DiskMenuHotkeys;
    delete PluginMenuTexts;
    delete ConfigMenuTexts;
    // Cleared so that a later FillPluginInfo reports empty lists instead of freed ones.
    DiskMenuTexts = PluginMenuTexts = ConfigMenuTexts = nullptr;
    DiskMenuHotkeys = nullptr;
}

// A list that could not be made counts as empty.
static void Report(const TextList* list, const char* const*& texts, int& count) {
    texts = list ? list->Items() : nullptr;
    count = list ? list->count : 0;
}

void FillPluginInfo(PluginInfo& info) {
    info.StructSize = sizeof(PluginInfo);
    info.Flags = 0;
    Report(DiskMenuTexts, info.DiskMenuStrings, info.DiskMenuStringsNumber);
    info.DiskMenuNumbers = DiskMenuHotkeys ? static_cast<int*>(DiskMenuHotkeys->items) : nullptr;
    Report(PluginMenuTexts, info.PluginMenuStrings, info.PluginMenuStringsNumber);
    Report(ConfigMenuTexts, info.PluginConfigStrings, info.PluginConfigStringsNumber);
    info.CommandPrefix = COMMAND_PREFIX;
}
