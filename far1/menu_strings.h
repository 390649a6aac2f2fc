// The texts the plugin registers in the host's disks, plugins and
// configuration menus.
#pragma once

#include "core/arrays.h"
#include "far1/far_api.h"

extern TextList* DiskMenuTexts;
extern ValueArray* DiskMenuHotkeys;
extern TextList* PluginMenuTexts;
extern TextList* ConfigMenuTexts;

void MakeMenuLists();
void RebuildMenuStrings();
void FreeMenuLists();
void FillPluginInfo(PluginInfo& info);
