// The service table the host hands to SetStartupInfo, and what the
// services share.
#pragma once

#include <string>
#include <vector>

#include "farhost/pictures.h"

#include "far1/far_api.h"

// The 1.70 FarStandardFunctions table is 228 bytes; its functions are not
// offered (the slots are null), only the size is set.
const int FSF_SIZE = 228;

void FillStartupInfo(PluginStartupInfo& info, void* standardFunctions);

// Records a warning when a plugin passes another module number than its own.
void CheckPluginNumber(const char* service, int pluginNumber);

// "-> r" with the reason when no fitting answer was queued.
std::string UnansweredNote(const std::string& why);

// A message box as both hosts show it, its texts as the record shows them.
struct MessageCall {
    std::string header;              // "flags=0x... help=..."
    std::vector<std::string> texts;  // the title, the body, then the plugin's buttons
    int buttonsNumber = 0;
    unsigned long buttonSet = 0;     // an FMSG_MB_* value: the host's own buttons instead
    bool errorType = false;          // the system's text for lastError goes first
    bool leftAlign = false;
    unsigned long lastError = 0;
};

// Draws and records the box; with no buttons it is a progress box. The
// button pressed, or -1.
int PlayMessage(const MessageCall& box);
void RecordNothingShown(const std::string& header, int itemsNumber);
// FMSG_ALLINONE's one text, split at '\n'.
std::vector<std::string> SplitAllInOne(const std::string& all);

// A menu as both hosts show it.
struct MenuCall {
    std::string header;  // "flags=0x... help=... x=... y=... max=... title=... bottom=..."
    std::string title, bottom;
    std::vector<MenuPictureLine> lines;
    std::vector<int> breakKeys;  // as FAR 1.70 writes them: VK | PKF_* << 16
    int itemsNumber = 0;
    bool showAmpersand = false;
};

// The line chosen, or -1; breakIndex: the break key's index, or -1.
int PlayMenu(const MenuCall& menu, int& breakIndex);

// A dialog as both hosts show it, in FAR 1.70's items: draws and records
// it and writes the queued answer into the items. The closing item, or -1.
int PlayDialog(const std::string& header, FarDialogItem* items, int count, int width, int height);

int WINAPI HostMessage(int pluginNumber, DWORD flags, const char* helpTopic, const char* const* items,
                       int itemsNumber, int buttonsNumber);
int WINAPI HostMenu(int pluginNumber, int x, int y, int maxHeight, DWORD flags, const char* title,
                    const char* bottom, const char* helpTopic, const int* breakKeys, int* breakCode,
                    const FarMenuItem* item, int itemsNumber);
int WINAPI HostDialog(int pluginNumber, int x1, int y1, int x2, int y2, const char* helpTopic,
                      FarDialogItem* item, int itemsNumber);
// Dialog with the flags recorded; a dialog procedure is not modelled.
int WINAPI HostDialogEx(int pluginNumber, int x1, int y1, int x2, int y2, const char* helpTopic,
                        FarDialogItem* item, int itemsNumber, DWORD reserved, DWORD flags, void* dialogProc,
                        long param);
int WINAPI HostControl(HANDLE plugin, int command, void* param);
int WINAPI HostAdvControl(int moduleNumber, int command, void* param);

// --confirmations: "none" or names joined by commas (copy, move, drag,
// delete, folders, interrupt, disconnect, reload, history, exit).
bool ParseConfirmations(const std::string& text, DWORD& bits);
// --far-version: "<major>.<minor>.<build>".
bool ParseFarVersion(const std::string& text, DWORD& version);
