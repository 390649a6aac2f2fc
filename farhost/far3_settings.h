// The plugin's settings as FAR 3 keeps them: a tree of keys holding named
// numbers, texts and data blocks, which a scenario can preload from a file
// (--settings) and which the record shows at exit. SettingsControl serves
// it on a handle made with the plugin's GUID, and FAR's own read-only
// confirmation settings on a handle made with FarGuid.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "far3/far3_api.h"

struct SettingValue {
    far3::FARSETTINGSTYPES type = far3::FST_UNKNOWN;
    unsigned long long number = 0;
    std::wstring text;
    std::string data;
};

class SettingsStore {
public:
    // One value a line: "<key>\<name>=<number>", "...="<text>"" or
    // "...=data:<hex bytes>"; '#' starts a comment line. False with the
    // line that is wrong.
    bool Preload(const std::string& path, std::string& error);
    // The values, one line each, as the record shows them.
    std::vector<std::string> Describe() const;

    // Keys by path ("" is the top key, "Sub\\Deeper" below it); a key
    // exists once made, even without values.
    std::map<std::wstring, std::map<std::wstring, SettingValue>> keys;
};

std::string SettingText(const std::wstring& path, const std::wstring& name, const SettingValue& value);

intptr_t WINAPI Far3SettingsControl(HANDLE handle, far3::FAR_SETTINGS_CONTROL_COMMANDS command, intptr_t param1,
                                    void* param2);
