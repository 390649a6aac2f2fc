// What the scripted host keeps in its FAR 3 mode beside the shared state:
// the plugin's module and identity, the host's version, the taskbar, the
// settings store.
#pragma once

#include <string>
#include <vector>

#include "far3/far3_api.h"
#include "farhost/far3_module.h"
#include "farhost/far3_settings.h"

struct Far3Host {
    Far3Module plugin;
    far3::UUID pluginGuid = {};  // from GetGlobalInfoW: every service call must pass it
    // What ACTL_GETFARMANAGERVERSION answers and MinFarVersion is held against.
    far3::VersionInfo farVersion = {3, 0, 0, 6727, far3::VS_RELEASE};
    // The menu lines' GUIDs from GetPluginInfoW, handed back by OpenW and ConfigureW.
    std::vector<far3::UUID> diskGuids, pluginGuids, configGuids;
    // The taskbar button as ACTL_SETPROGRESSSTATE and ACTL_SETPROGRESSVALUE left it.
    int taskbarState = far3::TBPS_NOPROGRESS;
    bool taskbarUsed = false;
    SettingsStore settings;
};

extern Far3Host Far3;

// A service called with another GUID than the plugin's own: a host warning.
void CheckPluginId(const char* service, const far3::UUID* pluginId);
// --far-version in FAR 3 mode: "<major>.<minor>.<revision>.<build>".
bool ParseFar3Version(const std::string& text, far3::VersionInfo& version);
