// A growable run of bytes: one frame of the channel as it is written or read.
#pragma once

#include <windows.h>

class FrameBuffer {
public:
    FrameBuffer() : data(nullptr), length(0), capacity(0), failed(false) {}
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    void Append(const void* bytes, DWORD count);
    void AppendDword(DWORD value) { Append(&value, sizeof value); }
    void AppendWord(WORD value) { Append(&value, sizeof value); }
    // Room for count more bytes, which the caller fills; null when refused.
    BYTE* Extend(DWORD count);
    void Clear() { length = 0; failed = false; }
    // Writes value at offset, which must already be inside.
    void PutDword(DWORD offset, DWORD value);

    const BYTE* Data() const { return data; }
    DWORD Length() const { return length; }
    // A block was refused: what the buffer holds is not whole.
    bool Failed() const { return failed; }

private:
    BYTE* data;
    DWORD length;
    DWORD capacity;
    bool failed;
};
