// The plugin's three settings, kept in the host's store for the plugin.
#pragma once

struct PluginSettings {
    bool AddToDisksMenu;
    int DisksMenuHotkey;
    bool AddToPluginsMenu;
};

extern PluginSettings Settings;

void LoadSettings();
void SaveSettings();
