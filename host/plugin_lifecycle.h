// Start-up, opening and closing of panels, and shut-down of the plugin.
#pragma once

#include "host/far_api.h"

void StartPlugin(const PluginStartupInfo& info);
HANDLE OpenPanel(int openFrom);
void ClosePanel(HANDLE panel);
void StopPlugin();
