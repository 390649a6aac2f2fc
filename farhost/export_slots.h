// Finding a plugin's exports by their plain names, for either host's table
// of export pointers.
#pragma once

#include <windows.h>

#include <stddef.h>

#include <string>

struct ExportSlot {
    const char* name;
    int argumentBytes;  // what mingw appends as "@N" when the names are not plain
    bool required;
    size_t offset;      // of its pointer in the table
};

// The other host's first export, by which a plugin built for it is told.
struct OtherHost {
    const char* firstExport;
    const char* hint;
};

// Writes the address of every slot's export into table. A required one
// missing fails with error naming it and, where it helps, why: only the
// decorated name is there, or the plugin is one of the other host's (its
// first export is missing and the other host's is there).
bool FindExports(HMODULE module, const ExportSlot* slots, size_t count, void* table, const std::string& shownPath,
                 const OtherHost& other, std::string& error);
