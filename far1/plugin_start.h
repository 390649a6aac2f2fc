// What the 1.70 host's start-up, open, configure and exit calls do beyond
// the shared steps.
#pragma once

#include "far1/far_api.h"

void StartFar1Plugin(const PluginStartupInfo& info);
HANDLE OpenFar1Panel(int openFrom);
int ConfigureFar1Plugin();
void StopFar1Plugin();
