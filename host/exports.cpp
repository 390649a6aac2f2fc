// The functions the host calls. Each hands the call on; nothing throws
// across this boundary (the plugin is built without exceptions).
#include "core/mem.h"
#include "device/device_panel.h"
#include "host/configure.h"
#include "host/menu_strings.h"
#include "host/plugin_lifecycle.h"

// The handle must be a DevicePanel pointer that OpenPanel returned and ClosePanel has not yet
// deleted; the cast checks nothing.
static DevicePanel* PanelOf(HANDLE handle) { return static_cast<DevicePanel*>(handle); }

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

// StartPlugin copies the table into HostServices, so the host's pointer is not needed after the
// call.
void WINAPI SetStartupInfo(const PluginStartupInfo* info) { StartPlugin(*info); }

void WINAPI GetPluginInfo(PluginInfo* info) { FillPluginInfo(*info); }

// INVALID_HANDLE_VALUE tells the host that no panel was opened, for instance because ConnectDevice
// failed.
HANDLE WINAPI OpenPlugin(int openFrom, int) { return OpenPanel(openFrom); }

// Deletes the panel, so the handle must not reach another of these functions afterwards.
void WINAPI ClosePlugin(HANDLE panel) { ClosePanel(panel); }

void WINAPI GetOpenPluginInfo(HANDLE panel, OpenPluginInfo* info) { PanelOf(panel)->FillOpenPluginInfo(*info); }

int WINAPI GetFindData(HANDLE panel, PluginPanelItem** items, int* count, int) {
    return PanelOf(panel)->FillFindData(items, count);
}

// Panel and count are ignored: the array that FillFindData handed out has to be one that MemFree
// alone can release.
void WINAPI FreeFindData(HANDLE, PluginPanelItem* items, int) { MemFree(items); }

void WINAPI ExitFAR() { StopPlugin(); }

int WINAPI ProcessKey(HANDLE panel, int key, unsigned controlState) {
    return PanelOf(panel)->ProcessKey(key, controlState);
}

int WINAPI PutFiles(HANDLE panel, PluginPanelItem* items, int count, int move, int opMode) {
    return PanelOf(panel)->PutFiles(items, count, move, opMode);
}

int WINAPI GetFiles(HANDLE panel, PluginPanelItem* items, int count, int move, char* destPath, int opMode) {
    return PanelOf(panel)->GetFiles(items, count, move, destPath, opMode);
}

int WINAPI DeleteFiles(HANDLE panel, PluginPanelItem* items, int count, int opMode) {
    return PanelOf(panel)->DeleteFiles(items, count, opMode);
}

int WINAPI Configure(int) { return RunConfigureDialog(); }

long WINAPI MpioLiveBlocks() { return LiveBlockCount(); }
}
