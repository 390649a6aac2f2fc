/*
 * Loads a plugin DLL and fills a table of its entry points, driven by a list of export names. Load
 * keeps the module handle and paths first, then has FindExports fill the table. If that fails the
 * handle stays set until Unload, which the destructor also runs.
 */
#include "farhost/far3_module.h"

#include "farhost/export_slots.h"
#include "farhost/text_util.h"
#include "farhost/wide_text.h"

namespace {

// The field's name doubles as the export's name, so the two must match.
#define SLOT(name, bytes, required) {#name, bytes, required, offsetof(Far3Exports, name)}

const ExportSlot SLOTS[] = {
    SLOT(GetGlobalInfoW, 4, true),     SLOT(SetStartupInfoW, 4, true), SLOT(GetPluginInfoW, 4, true),
    SLOT(OpenW, 4, true),              SLOT(ClosePanelW, 4, true),     SLOT(GetOpenPanelInfoW, 4, true),
    SLOT(GetFindDataW, 4, true),       SLOT(FreeFindDataW, 4, true),   SLOT(GetFilesW, 4, true),
    SLOT(PutFilesW, 4, true),          SLOT(DeleteFilesW, 4, true),    SLOT(ProcessPanelInputW, 4, true),
    SLOT(ConfigureW, 4, true),         SLOT(ExitFARW, 4, true),        SLOT(MpioLiveBlocks, 0, false),
};

#undef SLOT

}  // namespace

bool Far3Module::Load(const std::string& path, std::string& error) {
    module = LoadLibraryW(Widen(path).c_str());
    if (!module) {
        error = Format("cannot load the plugin %s (error %lu)", path.c_str(), GetLastError());
        return false;
    }
    wchar_t name[MAX_PATH];
    DWORD length = GetModuleFileNameW(module, name, MAX_PATH);
    modulePath.assign(name, length);
    std::string shown = Narrow(modulePath);
    // Cuts after the last separator: C:\P\a.dll gives C:\P\.
    folder = shown.substr(0, shown.find_last_of("\\/") + 1);
    const OtherHost other = {"SetStartupInfo", "it is a FAR 1.70 plugin: leave out --far3"};
    return FindExports(module, SLOTS, sizeof SLOTS / sizeof *SLOTS, &exports, shown, other, error);
}

void Far3Module::Unload() {
    if (module) FreeLibrary(module);
    module = nullptr;
    // The old pointers lead into the freed DLL, so they are cleared with it.
    exports = Far3Exports();
}
