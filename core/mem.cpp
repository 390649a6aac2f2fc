#include "core/mem.h"

#include <windows.h>

#include <new>

static volatile LONG liveBlocks;

void* MemAlloc(size_t size) {
    void* block = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
    if (block) InterlockedIncrement(&liveBlocks);
    return block;
}

void* MemRealloc(void* block, size_t size) {
    if (!block) return MemAlloc(size);
    return HeapReAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, block, size);
}

void MemFree(void* block) {
    if (!block) return;
    if (HeapFree(GetProcessHeap(), 0, block)) InterlockedDecrement(&liveBlocks);
}

long LiveBlockCount() { return liveBlocks; }

// Every object of the plugin lives in the same zero-filled heap blocks.
// Nothing may throw across the host boundary, so a refused block is null.
void* operator new(size_t size) { return MemAlloc(size ? size : 1); }
void* operator new[](size_t size) { return MemAlloc(size ? size : 1); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return MemAlloc(size ? size : 1); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return MemAlloc(size ? size : 1); }
void operator delete(void* block) noexcept { MemFree(block); }
void operator delete[](void* block) noexcept { MemFree(block); }
void operator delete(void* block, size_t) noexcept { MemFree(block); }
void operator delete[](void* block, size_t) noexcept { MemFree(block); }
