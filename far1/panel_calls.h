// The operations on the host's items: each takes the items over, runs the
// shared operation, writes their selection back and gives the host its
// console title back.
#pragma once

#include "far1/far_api.h"

class DevicePanel;

// The shared modes of the host's OpMode.
int OperationMode(int opMode);

int GetHostFiles(DevicePanel& panel, PluginPanelItem* items, int count, int move, char* destPath, int opMode);
int PutHostFiles(DevicePanel& panel, PluginPanelItem* items, int count, int move, int opMode);
int DeleteHostFiles(DevicePanel& panel, PluginPanelItem* items, int count, int opMode);
int ProcessHostKey(DevicePanel& panel, int key, unsigned controlState);
