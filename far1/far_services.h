// The host's service table, copied at start-up.
#pragma once

#include "far1/far_api.h"

extern PluginStartupInfo HostServices;
