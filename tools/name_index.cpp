/*
 * Maps names to ints in a hash table with linear probing, where a null name marks a free slot. The
 * slots keep pointers to the Strings given to Add, which must therefore outlive the index and not
 * change.
 */
#include "tools/name_index.h"

#include "core/mem.h"

NameIndex::NameIndex(int count) : slots(nullptr), mask(0) {
    // A power of two lets mask replace a division, and a size above twice count leaves free slots
    // to end each search: 20 names need 41, so 64.
    unsigned size = 16;
    while (size < static_cast<unsigned>(count) * 2 + 1) size <<= 1;
    slots = static_cast<Slot*>(MemAlloc(size * sizeof(Slot)));
    mask = size - 1;
}

NameIndex::~NameIndex() { MemFree(slots); }

static unsigned HashOf(const String& name) {
    unsigned hash = 2166136261u;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(name.Data());
    for (int i = 0; i < name.Length(); ++i) hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

// The slot of the name, or the free slot where it would go.
unsigned NameIndex::SlotOf(const String& name) const {
    unsigned at = HashOf(name) & mask;
    while (slots[at].name && !slots[at].name->Equals(name.Data())) at = (at + 1) & mask;
    return at;
}

bool NameIndex::Add(const String& name, int value) {
    if (!slots) return false;
    unsigned at = SlotOf(name);
    // The first value of a name stays; a second Add is refused.
    if (slots[at].name) return false;
    slots[at].name = &name;
    slots[at].value = value;
    return true;
}

int NameIndex::Find(const String& name) const {
    if (!slots) return -1;
    unsigned at = SlotOf(name);
    return slots[at].name ? slots[at].value : -1;
}
