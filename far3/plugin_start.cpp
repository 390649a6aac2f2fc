#include "far3/plugin_start.h"

#include <string.h>

#include "device/device_panel.h"
#include "far3/far3_services.h"
#include "far3/guids.h"
#include "far3/host_adapter.h"
#include "far3/menu_strings.h"
#include "tools/configure.h"
#include "tools/plugin_lifecycle.h"
#include "tools/plugins_menu.h"

using namespace far3;

// The earliest FAR 3 build the plugin was tried on.
static const DWORD FIRST_FAR3_BUILD = 6727;

void FillGlobalInfo(GlobalInfo& info) {
    info.StructSize = sizeof info;
    info.MinFarVersion = MAKEFARVERSION(3, 0, 0, FIRST_FAR3_BUILD, VS_RELEASE);
    info.Version = MAKEFARVERSION(1, 0, 0, 0, VS_RELEASE);
    info.Guid = PluginGuid;
    info.Title = L"MPIO player";
    info.Description = L"An MPIO MP3 player's memory as a FAR panel";
    info.Author = L"Quorvik";
}

// The host builds both tables on its stack: the copy's FSF points at the
// copied table.
void StartFar3Plugin(const PluginStartupInfo& info) {
    size_t size = info.StructSize < sizeof Far3Services ? info.StructSize : sizeof Far3Services;
    memcpy(&Far3Services, &info, size);
    if (info.FSF) {
        size_t functions = info.FSF->StructSize < sizeof Far3Functions ? info.FSF->StructSize : sizeof Far3Functions;
        memcpy(&Far3Functions, info.FSF, functions);
    }
    Far3Services.FSF = &Far3Functions;
    UseFar3Host();
    StartPlugin();
}

static HANDLE HandleOf(DevicePanel* panel) { return static_cast<HANDLE>(panel); }

HANDLE OpenFar3Panel(const OpenInfo& info) {
    if (info.OpenFrom == OPEN_PLUGINSMENU) return HandleOf(PluginsMenu());
    // "mpio:" on the command line opens the panel; what follows the colon
    // names nothing on a player without folders, and is not looked at.
    if (info.OpenFrom == OPEN_LEFTDISKMENU || info.OpenFrom == OPEN_RIGHTDISKMENU ||
        info.OpenFrom == OPEN_COMMANDLINE)
        return HandleOf(OpenDevicePanel());
    return nullptr;
}

// The host gives the disks menu line its hotkey itself: the dialog asks
// for none.
intptr_t ConfigureFar3Plugin() { return RunConfigureDialog(false) ? TRUE : FALSE; }

void StopFar3Plugin() {
    StopPlugin();
    FreeMenuStrings();
    ForgetMessages();
}
