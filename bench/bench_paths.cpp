/*
 * Builds paths from the running executable's folder; the host's and plugin's also follow the build
 * chosen when they are called.
 */
#include "bench/bench_paths.h"

#include <windows.h>

#include "bench/host_build.h"

std::string BinFolder() {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string text(path, length);
    // The + 1 keeps the backslash: C:\b\bin\x.exe gives C:\b\bin\.
    return text.substr(0, text.find_last_of('\\') + 1);
}

std::string FarhostPath() { return BinFolder() + Build().hostFolder + "farhost.exe"; }

std::string PluginFolder() { return BinFolder() + "..\\" + Build().folder + "\\"; }

std::string PluginPath() { return PluginFolder() + Build().dll; }

std::string SimFolder() { return BinFolder() + "..\\sim"; }
