// The one allocator of the plugin: zero-filled blocks from the process heap.
#pragma once

#include <stddef.h>

void* MemAlloc(size_t size);
void* MemRealloc(void* block, size_t size);
void MemFree(void* block);

// Blocks handed out and not yet freed; lets a test prove that a whole
// session leaves nothing behind.
long LiveBlockCount();
