// Where the build put the pieces a benchmark drives, seen from the
// benchmark's own folder (build/bin).
#pragma once

#include <string>

// The benchmark's folder, with a trailing backslash.
std::string BinFolder();
std::string FarhostPath();
// The chosen build's plugin (bench/host_build.h).
std::string PluginFolder();
std::string PluginPath();
// The simulated usbctrl.dll's folder, without a trailing backslash.
std::string SimFolder();
