// The operations on the host's items: each takes the items over, runs the
// shared operation and writes their selection back.
#pragma once

#include "far1/far_api.h"

class DevicePanel;

int GetHostFiles(DevicePanel& panel, PluginPanelItem* items, int count, int move, char* destPath, int opMode);
int PutHostFiles(DevicePanel& panel, PluginPanelItem* items, int count, int move, int opMode);
int DeleteHostFiles(DevicePanel& panel, PluginPanelItem* items, int count, int opMode);
