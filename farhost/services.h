// The service table the host hands to SetStartupInfo, and what the
// services share.
#pragma once

#include <string>

#include "far1/far_api.h"

// The 1.70 FarStandardFunctions table is 228 bytes; its functions are not
// offered (the slots are null), only the size is set.
const int FSF_SIZE = 228;

void FillStartupInfo(PluginStartupInfo& info, void* standardFunctions);

// Records a warning when a plugin passes another module number than its own.
void CheckPluginNumber(const char* service, int pluginNumber);

// "-> r" with the reason when no fitting answer was queued.
std::string UnansweredNote(const std::string& why);

int WINAPI HostMessage(int pluginNumber, DWORD flags, const char* helpTopic, const char* const* items,
                       int itemsNumber, int buttonsNumber);
int WINAPI HostMenu(int pluginNumber, int x, int y, int maxHeight, DWORD flags, const char* title,
                    const char* bottom, const char* helpTopic, const int* breakKeys, int* breakCode,
                    const FarMenuItem* item, int itemsNumber);
int WINAPI HostDialog(int pluginNumber, int x1, int y1, int x2, int y2, const char* helpTopic,
                      FarDialogItem* item, int itemsNumber);
int WINAPI HostControl(HANDLE plugin, int command, void* param);
int WINAPI HostAdvControl(int moduleNumber, int command, void* param);

// --confirmations: "none" or names joined by commas (copy, move, drag,
// delete, folders, interrupt, disconnect, reload, history, exit).
bool ParseConfirmations(const std::string& text, DWORD& bits);
// --far-version: "<major>.<minor>.<build>".
bool ParseFarVersion(const std::string& text, DWORD& version);
