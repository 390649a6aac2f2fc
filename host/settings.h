// The plugin's three settings and their registry values under the host's
// root key.
#pragma once

#include <windows.h>

struct PluginSettings {
    bool AddToDisksMenu;
    int DisksMenuHotkey;
    bool AddToPluginsMenu;
};

extern PluginSettings Settings;
// HKEY_CURRENT_USER \ the host's RootKey \ "Quorvik".
extern char SettingsKey[512];

void LoadSettings();
DWORD ReadDwordValue(const char* keyPath, const char* valueName, DWORD defaultValue);
void WriteDwordValue(const char* keyPath, const char* valueName, DWORD value);
