#include "farhost/far3_module.h"

#include "farhost/text_util.h"
#include "farhost/wide_text.h"

namespace {

struct ExportSlot {
    const char* name;
    int argumentBytes;  // what mingw appends as "@N" when the names are not plain
    bool required;
    size_t offset;
};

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
    folder = shown.substr(0, shown.find_last_of("\\/") + 1);
    for (const ExportSlot& slot : SLOTS) {
        FARPROC address = GetProcAddress(module, slot.name);
        *(FARPROC*)((char*)&exports + slot.offset) = address;
        if (address || !slot.required) continue;
        std::string decorated = Format("%s@%d", slot.name, slot.argumentBytes);
        error = Format("the plugin %s does not export %s", shown.c_str(), slot.name);
        if (GetProcAddress(module, decorated.c_str()))
            error += " (only the decorated " + decorated + ": export the plain name through a .def file)";
        else if (slot.offset == 0 && GetProcAddress(module, "SetStartupInfo"))
            error += " (it is a FAR 1.70 plugin: leave out --far3)";
        return false;
    }
    return true;
}

void Far3Module::Unload() {
    if (module) FreeLibrary(module);
    module = nullptr;
    exports = Far3Exports();
}
