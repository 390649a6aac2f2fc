/*
 * Loads the plugin's settings from the current user's registry and reads or writes single DWORD
 * values there. LoadSettings builds SettingsKey from the host's root key, so HostServices has to
 * be filled first.
 */
#include "host/settings.h"

#include "core/format.h"
#include "host/host_services.h"

PluginSettings Settings;
char SettingsKey[512];

void LoadSettings() {
    FormatText(SettingsKey, sizeof SettingsKey, "%s\\Quorvik", HostServices.RootKey ? HostServices.RootKey : "");
    Settings.AddToDisksMenu = ReadDwordValue(SettingsKey, "AddToDisksMenu", 1) != 0;
    Settings.DisksMenuHotkey = static_cast<int>(ReadDwordValue(SettingsKey, "DisksMenuHotkey", 0));
    Settings.AddToPluginsMenu = ReadDwordValue(SettingsKey, "AddToPluginsMenu", 1) != 0;
}

// The default stands in for a missing key, a missing value and one longer than four bytes, which
// the query refuses.
DWORD ReadDwordValue(const char* keyPath, const char* valueName, DWORD defaultValue) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return defaultValue;
    DWORD value = 0;
    DWORD size = sizeof value;
    LONG result = RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? value : defaultValue;
}

// Creates the key when it is missing; a failure is not reported to the caller.
void WriteDwordValue(const char* keyPath, const char* valueName, DWORD value) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExA(key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}
