/*
 * Defines the two host tables, which are zero until start-up fills them.
 */
#include "far3/far3_services.h"

far3::PluginStartupInfo Far3Services;
far3::FarStandardFunctions Far3Functions;
