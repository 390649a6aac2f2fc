/*
 * Moves length-prefixed frames through a pipe, looping until each is whole; WriteFrame adds no
 * header of its own, while ReadFrame reads the header first to size the body.
 */
#include "channel/pipe_frames.h"

// A pipe hands over what its writer wrote in pieces of its own size.
static bool ReadAll(HANDLE pipe, BYTE* into, DWORD count) {
    while (count > 0) {
        DWORD read = 0;
        // Success with no bytes also ends the read, or the loop could spin.
        if (!ReadFile(pipe, into, count, &read, nullptr) || read == 0) return false;
        into += read;
        count -= read;
    }
    return true;
}

bool WriteFrame(HANDLE pipe, const FrameBuffer& frame) {
    // Refused before the first byte goes out, so the reader never meets half a frame.
    if (frame.Failed()) return false;
    const BYTE* at = frame.Data();
    DWORD left = frame.Length();
    while (left > 0) {
        DWORD written = 0;
        if (!WriteFile(pipe, at, left, &written, nullptr) || written == 0) return false;
        at += written;
        left -= written;
    }
    return true;
}

bool ReadFrame(HANDLE pipe, FrameHeader& header, FrameBuffer& body, DWORD lengthMax) {
    body.Clear();
    if (!ReadAll(pipe, reinterpret_cast<BYTE*>(&header), sizeof header) || header.Length > lengthMax) return false;
    BYTE* room = body.Extend(header.Length);
    // An empty body in a new buffer has no block, so null room is a failure only for a nonzero
    // length.
    return (room || header.Length == 0) && !body.Failed() && ReadAll(pipe, room, header.Length);
}
