// The device process: a 32-bit program that loads the device library for a
// plugin that cannot, and carries out its calls. It serves the process that
// started it, on the pipes it inherited, and ends when they close.
#include <windows.h>

#include "channel/pipe_frames.h"
#include "device_process/abort_service.h"
#include "device_process/request_server.h"

namespace {

struct Pipes {
    HANDLE commands;
    HANDLE replies;
    HANDLE aborts;
    HANDLE abortSeen;  // an event
};

// A decimal number and the blanks in front of it; false for none, or one
// beyond 32 bits.
bool ReadNumber(const char*& at, ULONG_PTR& value) {
    while (*at == ' ') ++at;
    value = 0;
    const char* start = at;
    for (; *at >= '0' && *at <= '9'; ++at) {
        value = value * 10 + static_cast<ULONG_PTR>(*at - '0');
        if (value > 0xFFFFFFFFu) return false;
    }
    return at != start && (*at == ' ' || *at == 0);
}

// "mpio_device COMMANDS REPLIES ABORTS SEEN", the handle values in decimal.
bool ReadPipes(Pipes& pipes) {
    const char* at = GetCommandLineA();
    while (*at && *at != ' ') ++at;
    HANDLE* slots[] = {&pipes.commands, &pipes.replies, &pipes.aborts, &pipes.abortSeen};
    for (HANDLE* slot : slots) {
        ULONG_PTR value;
        if (!ReadNumber(at, value) || value == 0) return false;
        *slot = reinterpret_cast<HANDLE>(value);
    }
    while (*at == ' ') ++at;
    return *at == 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    Pipes pipes = {};
    if (!ReadPipes(pipes) || !StartAbortService(pipes.aborts, pipes.abortSeen)) return 1;
    FrameHeader header;
    FrameBuffer body;
    FrameBuffer reply;
    ChannelRequest request;
    // A request that does not fit ends the process, as a broken pipe does:
    // the plugin then sees the channel end.
    while (ReadFrame(pipes.commands, header, body, CHANNEL_REQUEST_MAX) &&
           DecodeRequest(header, body.Data(), request) && request.Kind != CHANNEL_ABORT) {
        ServeRequest(request, reply);
        if (!WriteFrame(pipes.replies, reply)) break;
    }
    EndServing();
    ExitProcess(0);
}
