// Which of the plugin's builds a benchmark drives in the scripted host: the
// FAR 1.70 build, or with --far3 on the benchmark's command line the FAR 3
// build in the host's FAR 3 mode, or with --far3x64 the x64 tree's FAR 3
// build in that tree's 64-bit host, or with --channel the i686 tree's test
// build of the FAR 3 plugin over the channel. The host's record names the
// FAR 3 exports with a W.
#pragma once

#include <string>

struct HostBuild {
    const char* label;         // for the figures' heading
    const char* folder;        // the plugin's, in the build folder
    const char* hostFolder;    // the scripted host's, from the benchmark's folder
    const char* dll;
    const char* hostOption;    // what the host's command line adds
    const char* exportSuffix;  // after an export's FAR 1.70 name in the record
    const char* openCall;      // the record's start of "open disks"
};

void ChooseBuild(int argc, char** argv);
const HostBuild& Build();
// For a benchmark that sets two builds side by side.
void UseBuild(const HostBuild& build);
const HostBuild& Far3InProcess();
const HostBuild& Far3OverChannel();
const HostBuild& Far3X64();
// The record's name of the chosen build's export for a FAR 1.70 one:
// "GetFiles" is "GetFilesW" in the FAR 3 build.
std::string ExportName(const char* far1Name);
