/*
 * Copies the panel entries of one memory, in listing order, into objects of its own, to be looked
 * up by position or file number.
 */
#include "tools/memory_files.h"

#include "device/device_panel.h"

MemoryFiles::MemoryFiles(const DevicePanel* panel, int memory) : files(64), complete(true) {
    for (int i = 0; i < panel->Entries.count; ++i) {
        const DeviceEntry* entry = panel->Entries.At(i);
        if (entry->Memory != memory) continue;
        MemoryFile* file = new MemoryFile;
        // An unchanged count shows both a refused object and a refused add; the copy goes on with
        // the rest but is marked incomplete.
        int before = files.count;
        if (file) {
            file->number = entry->FileNumber;
            file->name = entry->Name;
            file->ansiName = entry->AnsiName;
            ULARGE_INTEGER time;
            time.LowPart = entry->CreationTime.dwLowDateTime;
            time.HighPart = entry->CreationTime.dwHighDateTime;
            file->time = time.QuadPart;
            files.Add(file);
        }
        if (files.count == before) {
            delete file;
            complete = false;
        }
    }
}

const MemoryFile* MemoryFiles::Find(int number) const {
    for (int i = 0; i < files.count; ++i)
        if (files.At(i)->number == number) return files.At(i);
    return nullptr;
}

// The caller owns the block; the extra int keeps the request above zero for an empty memory.
int* MemoryFiles::Numbers() const {
    int* numbers = static_cast<int*>(MemAlloc((files.count + 1) * sizeof(int)));
    for (int i = 0; numbers && i < files.count; ++i) numbers[i] = files.At(i)->number;
    return numbers;
}
