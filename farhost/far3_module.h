// A FAR 3 plugin DLL as the host sees it: loaded by path, its W exports
// found by their plain names (FAR 3 takes a DLL that exports GetGlobalInfoW
// for a native plugin).
#pragma once

#include <windows.h>

#include <string>

#include "far3/far3_api.h"

struct Far3Exports {
    decltype(&::GetGlobalInfoW) GetGlobalInfoW;
    decltype(&::SetStartupInfoW) SetStartupInfoW;
    decltype(&::GetPluginInfoW) GetPluginInfoW;
    decltype(&::OpenW) OpenW;
    decltype(&::ClosePanelW) ClosePanelW;
    decltype(&::GetOpenPanelInfoW) GetOpenPanelInfoW;
    decltype(&::GetFindDataW) GetFindDataW;
    decltype(&::FreeFindDataW) FreeFindDataW;
    decltype(&::GetFilesW) GetFilesW;
    decltype(&::PutFilesW) PutFilesW;
    decltype(&::DeleteFilesW) DeleteFilesW;
    decltype(&::ProcessPanelInputW) ProcessPanelInputW;
    decltype(&::ConfigureW) ConfigureW;
    decltype(&::ExitFARW) ExitFARW;
    // Optional: the live heap blocks, a test hook of this project's plugins.
    long(WINAPI* MpioLiveBlocks)();
};

class Far3Module {
public:
    ~Far3Module() { Unload(); }
    // On failure error says what is missing.
    bool Load(const std::string& path, std::string& error);
    void Unload();
    bool Loaded() const { return module != nullptr; }

    Far3Exports exports = {};
    std::wstring modulePath;  // full path, as GetModuleFileNameW reports it
    std::string folder;       // with a trailing backslash, as OEM text

private:
    HMODULE module = nullptr;
};
