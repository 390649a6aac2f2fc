// One memory's files as the listing last showed them, copied: the listing's
// entries go with the re-read that ends an arrangement, the names are still
// wanted afterwards.
#pragma once

#include <windows.h>

#include "core/arrays.h"
#include "core/string.h"

class DevicePanel;

struct MemoryFile {
    int number;      // the player's file number
    String name;     // in host text, as the panel shows it
    String ansiName; // as the player keeps it
    ULONGLONG time;  // the entry's time: later is greater
};

class MemoryFiles {
public:
    MemoryFiles(const DevicePanel* panel, int memory);
    MemoryFiles(const MemoryFiles&) = delete;
    MemoryFiles& operator=(const MemoryFiles&) = delete;

    // False when the heap refused a file: the copy is then incomplete.
    bool Ok() const { return complete; }
    int Count() const { return files.count; }
    const MemoryFile& At(int index) const { return *files.At(index); }
    // The file of that number, or none.
    const MemoryFile* Find(int number) const;
    // The file numbers in order, in a new block of Count() (at least one) ints; null when refused.
    int* Numbers() const;

private:
    PtrArray<MemoryFile> files;
    bool complete;
};
