/*
 * Loads the plugin DLL, notes where it lies, and fills the table of function pointers through
 * which it is called. The slot table ties each export's name to its offset in PluginExports, so
 * FindExports can store the addresses generically. Unloading also clears that table, and the
 * destructor unloads too.
 */
#include "farhost/plugin_module.h"

#include "farhost/export_slots.h"
#include "farhost/text_util.h"

namespace {

// bytes is the size of the stdcall arguments in 32-bit code, four for each: PutFiles takes five,
// hence 20.
#define SLOT(name, bytes, required) {#name, bytes, required, offsetof(PluginExports, name)}

const ExportSlot SLOTS[] = {
    SLOT(SetStartupInfo, 4, true),  SLOT(GetPluginInfo, 4, true),  SLOT(OpenPlugin, 8, true),
    SLOT(ClosePlugin, 4, true),     SLOT(GetOpenPluginInfo, 8, true), SLOT(GetFindData, 16, true),
    SLOT(FreeFindData, 12, true),   SLOT(ExitFAR, 0, true),        SLOT(ProcessKey, 12, true),
    SLOT(PutFiles, 20, true),       SLOT(GetFiles, 24, true),      SLOT(DeleteFiles, 16, true),
    SLOT(Configure, 4, true),       SLOT(GetMinFarVersion, 0, false), SLOT(MpioLiveBlocks, 0, false),
};

#undef SLOT

}  // namespace

bool PluginModule::Load(const std::string& path, std::string& error) {
    module = LoadLibraryA(path.c_str());
    if (!module) {
        error = Format("cannot load the plugin %s (error %lu)", path.c_str(), GetLastError());
        return false;
    }
    char name[MAX_PATH];
    DWORD length = GetModuleFileNameA(module, name, sizeof name);
    modulePath.assign(name, length);
    // Without a separator find_last_of gives npos, npos + 1 wraps to 0 and folder is empty.
    folder = modulePath.substr(0, modulePath.find_last_of("\\/") + 1);
    const OtherHost other = {"GetGlobalInfoW", "it is a FAR 3 plugin: run the host with --far3"};
    return FindExports(module, SLOTS, sizeof SLOTS / sizeof *SLOTS, &exports, modulePath, other, error);
}

void PluginModule::Unload() {
    // module is null after the first call, so the destructor may follow an explicit Unload.
    if (module) FreeLibrary(module);
    module = nullptr;
    exports = PluginExports();
}
