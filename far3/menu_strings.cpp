#include "far3/menu_strings.h"

#include "core/mem.h"
#include "core/text_form.h"
#include "far3/guids.h"
#include "far3/host_adapter.h"
#include "host/host.h"
#include "host/messages.h"
#include "tools/plugin_lifecycle.h"
#include "tools/settings.h"

// One title serves every line; the host reads it after the call.
static wchar_t* MenuTitle;

static void MakeMenuStrings() {
    MemFree(MenuTitle);
    MenuTitle = WideFromText(GetMsg(MPluginTitle));
}

void FreeMenuStrings() {
    MemFree(MenuTitle);
    MenuTitle = nullptr;
}

static void FillMenu(far3::PluginMenuItem& menu, const GUID& guid, bool listed) {
    menu.Guids = &guid;
    menu.Strings = &MenuTitle;
    menu.Count = listed && MenuTitle ? 1 : 0;
}

// Filled at each call: the host asks again whenever it shows its menus, in
// the language it has then.
void FillPluginInfo(far3::PluginInfo& info) {
    FollowHostLanguage();
    MakeMenuStrings();
    info.StructSize = sizeof info;
    info.Flags = far3::PF_NONE;
    FillMenu(info.DiskMenu, DiskMenuGuid, Settings.AddToDisksMenu);
    FillMenu(info.PluginMenu, PluginMenuGuid, Settings.AddToPluginsMenu);
    FillMenu(info.PluginConfig, ConfigMenuGuid, true);
    info.CommandPrefix = L"" COMMAND_PREFIX;
}
