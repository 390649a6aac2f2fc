// The host's service table, copied at start-up, and the few shortcuts that
// every part of the plugin uses to reach it.
#pragma once

#include "host/far_api.h"

extern PluginStartupInfo HostServices;

// The text of a language-file message.
const char* GetMsg(int id);
