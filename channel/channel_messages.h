// The messages between the plugin and the device process. A frame is a
// header (the body's length, the kind, the request's sequence number) and
// a body of little-endian fields in a fixed order, each kind with its own.
// A reply answers the request of the same kind and number; everything read
// is checked before use, and a frame that does not fit its kind exactly is
// refused whole.
#pragma once

#include <windows.h>

#include "channel/frame_buffer.h"
#include "device/device_library.h"

enum ChannelKind {
    CHANNEL_OPEN = 1,  // bind the library
    CHANNEL_CREATE,
    CHANNEL_DESTROY,
    CHANNEL_CONNECT,
    CHANNEL_NOTIFY,
    CHANNEL_SIZES,
    CHANNEL_LIST,  // both memories and the sizes
    CHANNEL_WALK,  // one memory
    CHANNEL_DOWNLOAD,
    CHANNEL_UPLOAD,
    CHANNEL_ERASE,
    CHANNEL_FORMAT,
    CHANNEL_RENAME,
    CHANNEL_POSITION,
    CHANNEL_ABORT,  // on the abort pipe: stop the command of that number
    CHANNEL_KIND_END
};

#pragma pack(push, 1)
struct FrameHeader {
    DWORD Length;  // of the body
    DWORD Kind;
    DWORD Sequence;
};
#pragma pack(pop)

enum {
    // A path or folder the library takes; a name it stores.
    CHANNEL_PATH_MAX = MAX_PATH - 1,
    CHANNEL_NAME_MAX = sizeof(DeviceFindRecord::Name) - 1,
    CHANNEL_PLAYER_NAME_MAX = 259,
    CHANNEL_MEMORY_FILES_MAX = 0x10000,
    CHANNEL_REQUEST_MAX = 64 + CHANNEL_NAME_MAX,
};

struct ChannelRequest {
    DWORD Kind;
    DWORD Sequence;
    int Memory;
    DWORD FileNumber;
    int Place;
    DWORD Window;
    char Text[CHANNEL_NAME_MAX + 1];  // folder, path or name, ANSI
};

struct ChannelReply {
    int Result;
    char Name[CHANNEL_PLAYER_NAME_MAX + 1];  // a connect's player name
    MemorySizes Sizes;
    DWORD RecordCount;
    const BYTE* Records;  // inside the frame read; checked whole
    DWORD RecordBytes;
};

// The largest reply body of a kind: a listing of full memories, each file
// with the longest name.
DWORD ReplyLengthMax(DWORD kind);
bool KnownKind(DWORD kind);

// False when a field does not fit the kind (a text too long, a memory
// other than 0 or 1, a file number beyond 16 bits).
bool EncodeRequest(const ChannelRequest& request, FrameBuffer& frame);
bool DecodeRequest(const FrameHeader& header, const BYTE* body, ChannelRequest& request);

// The device process's side: a reply is built field by field in the kind's
// order, then finished (its length and record count written in).
class ReplyWriter {
public:
    ReplyWriter(FrameBuffer& frame, DWORD kind, DWORD sequence);
    void Result(int result);
    void Name(const char* name);
    // Records, after BeginRecords: each one a file of memory.
    void BeginRecords();
    void Record(int memory, const DeviceFindRecord& record);
    void Sizes(const MemorySizes& sizes);
    void Finish();

private:
    FrameBuffer& frame;
    DWORD countAt;  // where the record count goes; 0: no records
    DWORD count;
};

// The plugin's side. False for a reply that does not answer the request or
// does not fit its kind; records of a walk must be of the memory asked.
bool DecodeReply(const ChannelRequest& request, const FrameHeader& header, const BYTE* body, ChannelReply& reply);
// Hands each record of a decoded reply over as the library's record.
void VisitRecords(const ChannelReply& reply, ListedVisit visit, void* context);
