#include "device/file_numbers.h"

#include "device/memory_walk.h"

FileNumbers::FileNumbers(int memory) : memory(memory), bits() {
    WalkMemory(memory, [this](const DeviceFindRecord& record) {
        bits[record.FileNumber >> 3] |= static_cast<unsigned char>(1 << (record.FileNumber & 7));
        return true;
    });
}

bool FileNumbers::FindNew(DeviceFindRecord& found) const {
    bool any = false;
    WalkMemory(memory, [&](const DeviceFindRecord& record) {
        if (!Has(record.FileNumber)) {
            found = record;
            any = true;
        }
        return true;
    });
    return any;
}
