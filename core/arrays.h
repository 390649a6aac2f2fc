// Growable arrays with linear growth: ValueArray copies fixed-size elements
// in by value; PtrArray holds pointers and may own what they point to;
// TextList is the PtrArray of texts that keeps its own copies.
#pragma once

#include "core/mem.h"

struct ValueArray {
    void* items;
    int count;
    int capacity;
    int growBy;
    int elementSize;

    ValueArray(int growBy, int elementSize);
    ~ValueArray();
    ValueArray(const ValueArray&) = delete;
    ValueArray& operator=(const ValueArray&) = delete;

    // Appends a copy of the elementSize bytes at element.
    void Add(const void* element);
    void* At(int index) const { return static_cast<char*>(items) + index * elementSize; }
    // Frees the storage; the elements themselves are not touched.
    void Clear();
};

template <class T>
void DeletePtrArrayItem(T* item) {
    delete item;
}

template <>
inline void DeletePtrArrayItem<char>(char* item) {
    MemFree(item);
}

template <class T>
struct PtrArray : ValueArray {
    bool ownsItems;

    explicit PtrArray(int growBy) : ValueArray(growBy, sizeof(T*)), ownsItems(true) {}
    ~PtrArray() { RemoveAll(); }

    void Add(T* item) { ValueArray::Add(&item); }
    T* At(int index) const { return static_cast<T**>(items)[index]; }
    T** Items() const { return static_cast<T**>(items); }

    // Deletes owned elements last first, then frees the storage.
    void RemoveAll() {
        if (ownsItems)
            for (int i = count - 1; i >= 0; --i)
                if (At(i)) DeletePtrArrayItem(At(i));
        Clear();
    }
};

char* DupText(const char* text);

struct TextList : PtrArray<char> {
    explicit TextList(int growBy) : PtrArray<char>(growBy) {}
    void Add(const char* text) { PtrArray<char>::Add(ownsItems ? DupText(text) : const_cast<char*>(text)); }
};
