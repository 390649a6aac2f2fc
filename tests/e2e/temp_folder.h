// Points the temporary folder of the scripted host and of the plugin in it
// at a folder of the test for as long as the object lives.
#pragma once

#include <windows.h>

#include <string>

// The host and its children look for their temporary folder in TMP and TEMP.
class TempFolder {
public:
    explicit TempFolder(const std::string& path) {
        for (int i = 0; i < 2; ++i) {
            char value[MAX_PATH];
            DWORD length = GetEnvironmentVariableA(names[i], value, sizeof value);
            had[i] = length > 0 && length < sizeof value;
            saved[i] = had[i] ? value : "";
            SetEnvironmentVariableA(names[i], path.c_str());
        }
    }
    ~TempFolder() {
        for (int i = 0; i < 2; ++i) SetEnvironmentVariableA(names[i], had[i] ? saved[i].c_str() : nullptr);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

private:
    const char* names[2] = {"TMP", "TEMP"};
    bool had[2];
    std::string saved[2];
};
