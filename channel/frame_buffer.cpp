/*
 * Bytes gather in one heap block that grows on demand; a refused growth sets a flag that turns
 * later writes into no-ops until Clear.
 */
#include "channel/frame_buffer.h"

#include <string.h>

#include "core/mem.h"

FrameBuffer::~FrameBuffer() { MemFree(data); }

// Doubling: a listing of ten thousand files grows the reply a record at a time.
BYTE* FrameBuffer::Extend(DWORD count) {
    // length never passes MAXDWORD / 2, so neither this subtraction nor the doubling below can
    // wrap.
    if (failed || count > MAXDWORD / 2 - length) {
        failed = true;
        return nullptr;
    }
    if (length + count > capacity) {
        // With 250 bytes held and 300 more to come, 256 doubles twice, to 1024.
        DWORD wanted = capacity ? capacity : 256;
        while (wanted < length + count) wanted *= 2;
        BYTE* grown = static_cast<BYTE*>(MemRealloc(data, wanted));
        if (!grown) {
            failed = true;
            return nullptr;
        }
        data = grown;
        capacity = wanted;
    }
    BYTE* room = data + length;
    length += count;
    return room;
}

void FrameBuffer::Append(const void* bytes, DWORD count) {
    BYTE* room = Extend(count);
    if (room && count) memcpy(room, bytes, count);
}

void FrameBuffer::PutDword(DWORD offset, DWORD value) {
    if (!failed && offset + sizeof value <= length) memcpy(data + offset, &value, sizeof value);
}
