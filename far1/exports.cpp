// The functions the 1.70 host calls, each handed on in a line. Nothing
// throws across this boundary (the plugin is built without exceptions).
#include "core/mem.h"
#include "device/device_panel.h"
#include "far1/menu_strings.h"
#include "far1/panel_calls.h"
#include "far1/panel_records.h"
#include "far1/plugin_start.h"
#include "tools/plugin_lifecycle.h"

// The host's handle is the panel pointer itself. A cast from void* adjusts nothing, so OpenPlugin
// has to return exactly a DevicePanel pointer.
static DevicePanel* PanelOf(HANDLE handle) { return static_cast<DevicePanel*>(handle); }

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

void WINAPI SetStartupInfo(const PluginStartupInfo* info) { StartFar1Plugin(*info); }

void WINAPI GetPluginInfo(PluginInfo* info) { FillPluginInfo(*info); }

HANDLE WINAPI OpenPlugin(int openFrom, int) { return OpenFar1Panel(openFrom); }

void WINAPI ClosePlugin(HANDLE panel) { ClosePanel(PanelOf(panel)); }

void WINAPI GetOpenPluginInfo(HANDLE panel, OpenPluginInfo* info) { FillOpenPluginInfo(*PanelOf(panel), *info); }

// The host holds the items until it gives them back through FreeFindData. The last argument, the
// operation mode, is not passed on, so FillFindData cannot tell a search from a panel being shown.
int WINAPI GetFindData(HANDLE panel, PluginPanelItem** items, int* count, int) {
    return FillFindData(*PanelOf(panel), items, count);
}

// One call frees the whole array, which therefore has to be a single block from the MemAlloc
// family; the count is not needed.
void WINAPI FreeFindData(HANDLE, PluginPanelItem* items, int) { MemFree(items); }

void WINAPI ExitFAR() { StopFar1Plugin(); }

int WINAPI ProcessKey(HANDLE panel, int key, unsigned controlState) {
    return ProcessHostKey(*PanelOf(panel), key, controlState);
}

// Here the operation mode is handed on, as in GetFiles and DeleteFiles.
int WINAPI PutFiles(HANDLE panel, PluginPanelItem* items, int count, int move, int opMode) {
    return PutHostFiles(*PanelOf(panel), items, count, move, opMode);
}

int WINAPI GetFiles(HANDLE panel, PluginPanelItem* items, int count, int move, char* destPath, int opMode) {
    return GetHostFiles(*PanelOf(panel), items, count, move, destPath, opMode);
}

int WINAPI DeleteFiles(HANDLE panel, PluginPanelItem* items, int count, int opMode) {
    return DeleteHostFiles(*PanelOf(panel), items, count, opMode);
}

// The item number is ignored: every configuration entry leads to the same call.
int WINAPI Configure(int) { return ConfigureFar1Plugin(); }

}
