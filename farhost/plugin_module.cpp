#include "farhost/plugin_module.h"

#include "farhost/text_util.h"

namespace {

struct ExportSlot {
    const char* name;
    int argumentBytes;  // what mingw appends as "@N" when the names are not plain
    bool required;
    size_t offset;
};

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
    folder = modulePath.substr(0, modulePath.find_last_of("\\/") + 1);
    for (const ExportSlot& slot : SLOTS) {
        FARPROC address = GetProcAddress(module, slot.name);
        *(FARPROC*)((char*)&exports + slot.offset) = address;
        if (address || !slot.required) continue;
        std::string decorated = Format("%s@%d", slot.name, slot.argumentBytes);
        error = Format("the plugin %s does not export %s", modulePath.c_str(), slot.name);
        if (GetProcAddress(module, decorated.c_str()))
            error += " (only the decorated " + decorated + ": export the plain name through a .def file)";
        else if (GetProcAddress(module, "GetGlobalInfoW"))
            error += " (it is a FAR 3 plugin: run the host with --far3)";
        return false;
    }
    return true;
}

void PluginModule::Unload() {
    if (module) FreeLibrary(module);
    module = nullptr;
    exports = PluginExports();
}
