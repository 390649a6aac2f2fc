// What the FAR 3 host's start-up, open, configure and exit calls do beyond
// the shared steps.
#pragma once

#include "far3/far3_api.h"

void FillGlobalInfo(far3::GlobalInfo& info);
void StartFar3Plugin(const far3::PluginStartupInfo& info);
// NULL: no panel.
HANDLE OpenFar3Panel(const far3::OpenInfo& info);
intptr_t ConfigureFar3Plugin();
void StopFar3Plugin();
