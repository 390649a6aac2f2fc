// Names found again in constant time, compared byte for byte as the player
// compares its names: a plan matches thousands of files against thousands.
#pragma once

#include "core/string.h"

class NameIndex {
public:
    // Room for at least count names. The names stay with their owners and
    // must outlive the index.
    explicit NameIndex(int count);
    ~NameIndex();
    NameIndex(const NameIndex&) = delete;
    NameIndex& operator=(const NameIndex&) = delete;

    // False when the heap refused the table.
    bool Ok() const { return slots != nullptr; }
    // Adds the name with its value; false when the name is there already.
    bool Add(const String& name, int value);
    // The value of the name, or -1.
    int Find(const String& name) const;

private:
    struct Slot {
        const String* name;
        int value;
    };
    unsigned SlotOf(const String& name) const;

    Slot* slots;
    unsigned mask;
};
