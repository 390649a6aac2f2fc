#include "bench/host_build.h"

#include <string.h>

namespace {

const HostBuild FAR1 = {"FAR 1.70 build", "plugin", "", "mpio.dll", "", "", "OpenPlugin(0, 0) ->"};
const HostBuild FAR3 = {"FAR 3 build", "plugin3", "", "mpio3.dll", " --far3", "W", "OpenW(OPEN_LEFTDISKMENU"};
const HostBuild FAR3_X64 = {"FAR 3 x64 build", "x64\\plugin3", "..\\x64\\bin\\", "mpio3.dll", " --far3", "W",
                            "OpenW(OPEN_LEFTDISKMENU"};
const HostBuild* Chosen = &FAR1;

}  // namespace

void ChooseBuild(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (strcmp(argv[i], "--far3") == 0)
            Chosen = &FAR3;
        else if (strcmp(argv[i], "--far3x64") == 0)
            Chosen = &FAR3_X64;
}

const HostBuild& Build() { return *Chosen; }

std::string ExportName(const char* far1Name) { return far1Name + std::string(Chosen->exportSuffix); }
