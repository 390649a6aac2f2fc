/*
 * Fills a table of export pointers slot by slot and stops at the first required export the module
 * lacks. Later slots are then left unwritten, so the table is complete only after true.
 */
#include "farhost/export_slots.h"

#include "farhost/text_util.h"

bool FindExports(HMODULE module, const ExportSlot* slots, size_t count, void* table, const std::string& shownPath,
                 const OtherHost& other, std::string& error) {
    for (size_t i = 0; i < count; ++i) {
        const ExportSlot& slot = slots[i];
        FARPROC address = GetProcAddress(module, slot.name);
        *(FARPROC*)((char*)table + slot.offset) = address;
        // A missing optional export leaves a null pointer in its slot, and the search goes on.
        if (address || !slot.required) continue;
        // The name "GetFiles" with 24 argument bytes gives "GetFiles@24".
        std::string decorated = Format("%s@%d", slot.name, slot.argumentBytes);
        error = Format("the plugin %s does not export %s", shownPath.c_str(), slot.name);
        if (GetProcAddress(module, decorated.c_str()))
            error += " (only the decorated " + decorated + ": export the plain name through a .def file)";
        else if (i == 0 && GetProcAddress(module, other.firstExport))
            error += std::string(" (") + other.hint + ")";
        return false;
    }
    return true;
}
