/*
 * Stores elements by value in one block that grows by a fixed step, and copies texts for lists
 * that own them.
 */
#include "core/arrays.h"

#include <string.h>

ValueArray::ValueArray(int growBy, int elementSize)
    : items(nullptr), count(0), capacity(0), growBy(growBy), elementSize(elementSize) {}

ValueArray::~ValueArray() { Clear(); }

void ValueArray::Add(const void* element) {
    if (count + 1 > capacity) {
        // growBy must be positive, or the copy below would land past the block.
        void* grown = MemRealloc(items, static_cast<size_t>(capacity + growBy) * elementSize);
        if (!grown) return;
        items = grown;
        capacity += growBy;
    }
    memcpy(At(count), element, elementSize);
    ++count;
}

void ValueArray::Clear() {
    count = 0;
    capacity = 0;
    if (items) MemFree(items);
    items = nullptr;
}

char* DupText(const char* text) {
    size_t length = text ? strlen(text) : 0;
    char* copy = static_cast<char*>(MemAlloc(length + 1));
    // For null or empty text nothing is copied: the zero-filled block already is the empty string.
    if (copy && length > 0) memcpy(copy, text, length + 1);
    return copy;
}
