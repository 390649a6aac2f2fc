// The plugin DLL as the host sees it: loaded by path, its exports found by
// their plain names and called with the stdcall convention.
#pragma once

#include <windows.h>

#include <string>

#include "far1/far_api.h"

struct PluginExports {
    void(WINAPI* SetStartupInfo)(const PluginStartupInfo* info);
    void(WINAPI* GetPluginInfo)(PluginInfo* info);
    HANDLE(WINAPI* OpenPlugin)(int openFrom, int item);
    void(WINAPI* ClosePlugin)(HANDLE plugin);
    void(WINAPI* GetOpenPluginInfo)(HANDLE plugin, OpenPluginInfo* info);
    int(WINAPI* GetFindData)(HANDLE plugin, PluginPanelItem** items, int* count, int opMode);
    void(WINAPI* FreeFindData)(HANDLE plugin, PluginPanelItem* items, int count);
    void(WINAPI* ExitFAR)();
    int(WINAPI* ProcessKey)(HANDLE plugin, int key, unsigned int controlState);
    int(WINAPI* PutFiles)(HANDLE plugin, PluginPanelItem* items, int count, int move, int opMode);
    int(WINAPI* GetFiles)(HANDLE plugin, PluginPanelItem* items, int count, int move, char* destPath, int opMode);
    int(WINAPI* DeleteFiles)(HANDLE plugin, PluginPanelItem* items, int count, int opMode);
    int(WINAPI* Configure)(int itemNumber);
    // Optional ones.
    int(WINAPI* GetMinFarVersion)();
    long(WINAPI* MpioLiveBlocks)();
};

class PluginModule {
public:
    ~PluginModule() { Unload(); }
    // On failure error says what is missing.
    bool Load(const std::string& path, std::string& error);
    void Unload();

    PluginExports exports = {};
    std::string modulePath;  // full path, as GetModuleFileName reports it
    std::string folder;      // with a trailing backslash

private:
    HMODULE module = nullptr;
};
