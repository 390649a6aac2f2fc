// The service table the host hands to SetStartupInfoW in FAR 3 mode. Each
// service turns FAR 3's wide texts into the shown form and plays the same
// boxes, menus and dialogs as the FAR 1.70 mode.
#pragma once

#include "far3/far3_api.h"

// The FSF table's functions are not offered (null), only its size is set.
void FillFar3StartupInfo(far3::PluginStartupInfo& info, far3::FarStandardFunctions& standardFunctions);

const char* TaskbarStateName(int state);

intptr_t WINAPI Far3Message(const far3::UUID* pluginId, const far3::UUID* id, far3::FARMESSAGEFLAGS flags,
                            const wchar_t* helpTopic, const wchar_t* const* items, size_t itemsNumber,
                            intptr_t buttonsNumber);
intptr_t WINAPI Far3Menu(const far3::UUID* pluginId, const far3::UUID* id, intptr_t x, intptr_t y,
                         intptr_t maxHeight, far3::FARMENUFLAGS flags, const wchar_t* title, const wchar_t* bottom,
                         const wchar_t* helpTopic, const far3::FarKey* breakKeys, intptr_t* breakCode,
                         const far3::FarMenuItem* item, size_t itemsNumber);
HANDLE WINAPI Far3DialogInit(const far3::UUID* pluginId, const far3::UUID* id, intptr_t x1, intptr_t y1, intptr_t x2,
                             intptr_t y2, const wchar_t* helpTopic, const far3::FarDialogItem* item,
                             size_t itemsNumber, intptr_t reserved, far3::FARDIALOGFLAGS flags,
                             far3::FARWINDOWPROC dialogProc, void* param);
intptr_t WINAPI Far3DialogRun(HANDLE dialog);
void WINAPI Far3DialogFree(HANDLE dialog);
intptr_t WINAPI Far3SendDlgMessage(HANDLE dialog, intptr_t message, intptr_t param1, void* param2);
intptr_t WINAPI Far3DefDlgProc(HANDLE dialog, intptr_t message, intptr_t param1, void* param2);
intptr_t WINAPI Far3PanelControl(HANDLE panel, far3::FILE_CONTROL_COMMANDS command, intptr_t param1, void* param2);
intptr_t WINAPI Far3AdvControl(const far3::UUID* pluginId, far3::ADVANCED_CONTROL_COMMANDS command, intptr_t param1,
                               void* param2);
