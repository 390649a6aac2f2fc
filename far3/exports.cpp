// The functions the FAR 3 host calls, each handed on in a line. Nothing
// throws across this boundary (the plugin is built without exceptions).
#include "device/device_panel.h"
#include "far3/menu_strings.h"
#include "far3/panel_calls.h"
#include "far3/panel_records.h"
#include "far3/plugin_start.h"
#include "tools/plugin_lifecycle.h"

using namespace far3;

// Turns the host's records into calls on the plugin's own functions. A panel's identity travels
// through hPanel: OpenW must return a DevicePanel pointer as its HANDLE, because PanelOf casts
// that field straight back without a check for the close, panel-info and listing calls. The get,
// put, delete and input calls pass the whole record on, handle included.
static DevicePanel* PanelOf(HANDLE handle) { return static_cast<DevicePanel*>(handle); }

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

void WINAPI GetGlobalInfoW(GlobalInfo* info) { FillGlobalInfo(*info); }

void WINAPI SetStartupInfoW(const PluginStartupInfo* info) { StartFar3Plugin(*info); }

void WINAPI GetPluginInfoW(PluginInfo* info) { FillPluginInfo(*info); }

HANDLE WINAPI OpenW(const OpenInfo* info) { return OpenFar3Panel(*info); }

// Takes a pointer, whereas the panel-info and listing calls dereference PanelOf's result, so
// hPanel must not be null there.
void WINAPI ClosePanelW(const ClosePanelInfo* info) { ClosePanel(PanelOf(info->hPanel)); }

void WINAPI GetOpenPanelInfoW(OpenPanelInfo* info) { FillOpenPanelInfo(*PanelOf(info->hPanel), *info); }

intptr_t WINAPI GetFindDataW(GetFindDataInfo* info) { return FillFindData(*PanelOf(info->hPanel), *info); }

void WINAPI FreeFindDataW(const FreeFindDataInfo* info) { FreeFindData(*info); }

intptr_t WINAPI GetFilesW(GetFilesInfo* info) { return GetHostFiles(*info); }

intptr_t WINAPI PutFilesW(const PutFilesInfo* info) { return PutHostFiles(*info); }

intptr_t WINAPI DeleteFilesW(const DeleteFilesInfo* info) { return DeleteHostFiles(*info); }

intptr_t WINAPI ProcessPanelInputW(const ProcessPanelInputInfo* info) { return ProcessHostInput(*info); }

intptr_t WINAPI ConfigureW(const ConfigureInfo*) { return ConfigureFar3Plugin(); }

void WINAPI ExitFARW(const ExitInfo*) { StopFar3Plugin(); }

}
