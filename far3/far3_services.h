// The FAR 3 host's service table and helper functions, copied at start-up.
#pragma once

#include "far3/far3_api.h"

extern far3::PluginStartupInfo Far3Services;
extern far3::FarStandardFunctions Far3Functions;
