/*
 * Copies the settings between the host's store and the global Settings; CurrentHost must be set
 * before either call. Both menu entries are on until a stored 0 turns them off, and the hotkey
 * defaults to 0.
 */
#include "tools/settings.h"

#include "host/host.h"

PluginSettings Settings;

void LoadSettings() {
    Settings.AddToDisksMenu = CurrentHost->ReadSetting("AddToDisksMenu", 1) != 0;
    Settings.DisksMenuHotkey = static_cast<int>(CurrentHost->ReadSetting("DisksMenuHotkey", 0));
    Settings.AddToPluginsMenu = CurrentHost->ReadSetting("AddToPluginsMenu", 1) != 0;
}

void SaveSettings() {
    CurrentHost->WriteSetting("AddToDisksMenu", Settings.AddToDisksMenu ? 1 : 0);
    CurrentHost->WriteSetting("DisksMenuHotkey", static_cast<DWORD>(Settings.DisksMenuHotkey));
    CurrentHost->WriteSetting("AddToPluginsMenu", Settings.AddToPluginsMenu ? 1 : 0);
}
