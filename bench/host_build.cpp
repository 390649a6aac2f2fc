/*
 * Keeps a fixed set of build descriptions and one process-wide pointer to the chosen one. Paths,
 * host options and export names are read through that pointer, so a build must be chosen before
 * they are asked for.
 */
#include "bench/host_build.h"

#include <string.h>

namespace {

const HostBuild FAR1 = {"FAR 1.70 build", "plugin-test", "", "mpio.dll", "", "", "OpenPlugin(0, 0) ->"};
const HostBuild FAR3 = {"FAR 3 build", "plugin3-test", "", "mpio3.dll", " --far3", "W", "OpenW(OPEN_LEFTDISKMENU"};
// The host folder is joined directly to the file name, so it needs its trailing backslash.
const HostBuild FAR3_X64 = {"FAR 3 x64 build", "x64\\plugin3-test", "..\\x64\\bin\\", "mpio3.dll", " --far3", "W",
                            "OpenW(OPEN_LEFTDISKMENU"};
// The i686 tree's test build of the FAR 3 plugin over the channel, with the
// device process beside it: the channel's cost without a 64-bit tree.
const HostBuild FAR3_CHANNEL = {"FAR 3 build over the channel (i686 test build)", "plugin3-channel", "", "mpio3.dll",
                                " --far3", "W", "OpenW(OPEN_LEFTDISKMENU"};
const HostBuild* Chosen = &FAR1;

}  // namespace

void ChooseBuild(int argc, char** argv) {
    // The last known option wins; others are ignored.
    for (int i = 1; i < argc; ++i)
        if (strcmp(argv[i], "--far3") == 0)
            Chosen = &FAR3;
        else if (strcmp(argv[i], "--far3x64") == 0)
            Chosen = &FAR3_X64;
        else if (strcmp(argv[i], "--channel") == 0)
            Chosen = &FAR3_CHANNEL;
}

// Keeps only the address, so the build must outlive its use.
void UseBuild(const HostBuild& build) { Chosen = &build; }

const HostBuild& Far3InProcess() { return FAR3; }

const HostBuild& Far3OverChannel() { return FAR3_CHANNEL; }

// Returned by reference, so callers can compare its address with Build()'s.
const HostBuild& Far3X64() { return FAR3_X64; }

const HostBuild& Build() { return *Chosen; }

std::string ExportName(const char* far1Name) { return far1Name + std::string(Chosen->exportSuffix); }
