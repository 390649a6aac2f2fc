// The device library reached through the device process, for a plugin that
// cannot load it: each call is one request and its reply on the channel.
// A channel that breaks, or a reply that does not fit, fails the call and
// ends the process; the next connect starts a new one, made ready as the
// old one was (its object made, the notify window told).
#include "device/device_library.h"

#include "channel/channel_messages.h"
#include "channel/device_process_start.h"
#include "channel/pipe_frames.h"
#include "core/mem.h"

namespace {

// What a call returns when the channel failed: the library's "no player".
enum { CHANNEL_FAILED = 2 };
// How long the device process may take to tell that it has read an abort
// before it counts as one that no longer answers.
enum { ABORT_ANSWER_MS = 50 };

struct Channel {
    DeviceProcess process;
    bool open;          // the process runs and has bound the library
    bool objectMade;    // the library's object exists in that process
    // Told to every process once its first object exists: the library
    // keeps it for the objects made later.
    HWND notifyWindow;
    bool notifyTold;
    bool ended;  // unasked, since the last look
    DWORD sequence;
    // The number of the command that runs, 0 when none: Abort comes from
    // another thread meanwhile.
    volatile LONG running;
    // Guards the process handle between the thread that ends the channel
    // and the one that aborts.
    volatile LONG guard;
};

Channel Link;

void Lock() {
    while (InterlockedExchange(&Link.guard, 1)) Sleep(0);
}

void Unlock() { InterlockedExchange(&Link.guard, 0); }

void EndChannel(bool kill) {
    Lock();
    if (kill) KillDeviceProcess(Link.process);
    EndDeviceProcess(Link.process);
    Unlock();
    Link.open = false;
    Link.objectMade = false;
    Link.notifyTold = false;
}

// The reply's records point into replyFrame, which the caller keeps.
bool RoundTrip(ChannelRequest& request, ChannelReply& reply, FrameBuffer& replyFrame) {
    if (!Link.open) return false;
    request.Sequence = ++Link.sequence ? Link.sequence : ++Link.sequence;
    FrameBuffer requestFrame;
    if (!EncodeRequest(request, requestFrame)) return false;
    InterlockedExchange(&Link.running, static_cast<LONG>(request.Sequence));
    FrameHeader header = {};
    bool whole = WriteFrame(Link.process.commands, requestFrame) &&
                 ReadFrame(Link.process.replies, header, replyFrame, ReplyLengthMax(request.Kind)) &&
                 DecodeReply(request, header, replyFrame.Data(), reply);
    InterlockedExchange(&Link.running, 0);
    if (!whole) {
        EndChannel(true);
        Link.ended = true;
    }
    return whole;
}

// A call whose reply carries no records.
bool RoundTrip(ChannelRequest& request, ChannelReply& reply) {
    FrameBuffer replyFrame;
    return RoundTrip(request, reply, replyFrame);
}

ChannelRequest Request(DWORD kind, int memory = 0, DWORD fileNumber = 0) {
    ChannelRequest request = {};
    request.Kind = kind;
    request.Memory = memory;
    request.FileNumber = fileNumber;
    return request;
}

// A text the request cannot carry fails the call; it is not cut.
bool SetText(ChannelRequest& request, const char* text) {
    size_t length = 0;
    while (text[length]) {
        if (++length >= sizeof request.Text) return false;
    }
    memcpy(request.Text, text, length + 1);
    return true;
}

int ResultOf(ChannelRequest request) {
    ChannelReply reply;
    return RoundTrip(request, reply) ? reply.Result : CHANNEL_FAILED;
}

int OpenChannel() {
    if (Link.open) return LIBRARY_OPEN;
    if (!StartDeviceProcess(Link.process)) return DEVICE_PROCESS_MISSING;
    Link.open = true;
    ChannelRequest request = Request(CHANNEL_OPEN);
    ChannelReply reply;
    if (!RoundTrip(request, reply)) return DEVICE_PROCESS_MISSING;
    if (reply.Result == 0) return LIBRARY_OPEN;
    EndChannel(false);
    return LIBRARY_MISSING;
}

bool MakeObject() {
    if (Link.objectMade) return true;
    Link.objectMade = ResultOf(Request(CHANNEL_CREATE)) == 0;
    return Link.objectMade;
}

void TellWindow() {
    if (Link.notifyTold || !Link.notifyWindow) return;
    ChannelRequest request = Request(CHANNEL_NOTIFY);
    // A window handle is 32 bits wide in every process, whatever its bitness.
    request.Window = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(Link.notifyWindow));
    ChannelReply reply;
    Link.notifyTold = RoundTrip(request, reply);
}

// A process that ended, or was ended, is replaced at the next connect.
bool ReadyForConnect() { return OpenChannel() == LIBRARY_OPEN && MakeObject() && (TellWindow(), Link.open); }

struct Walked {
    FileVisit visit;
    void* context;
    bool going;
};

void VisitWalked(int, const DeviceFindRecord& record, void* context) {
    Walked& walked = *static_cast<Walked*>(context);
    if (walked.going) walked.going = walked.visit(record, walked.context);
}

}  // namespace

int DeviceLibrary::Open() { return OpenChannel(); }

void DeviceLibrary::Close() {
    if (Link.open) EndChannel(false);
    Link.ended = false;
}

bool DeviceLibrary::TakeEnded() {
    bool ended = Link.ended;
    Link.ended = false;
    return ended;
}

// The object here stands for the one in the device process.
DeviceLibrary* DeviceLibrary::Create() {
    if (!MakeObject()) return nullptr;
    TellWindow();
    return static_cast<DeviceLibrary*>(MemAlloc(1));
}

void DeviceLibrary::Destroy(DeviceLibrary* device) {
    if (Link.objectMade) {
        ChannelRequest request = Request(CHANNEL_DESTROY);
        ChannelReply reply;
        RoundTrip(request, reply);
        Link.objectMade = false;
    }
    MemFree(device);
}

int DeviceLibrary::Connect(char* name) {
    if (!ReadyForConnect()) return CHANNEL_FAILED;
    ChannelRequest request = Request(CHANNEL_CONNECT);
    ChannelReply reply;
    if (!RoundTrip(request, reply)) return CHANNEL_FAILED;
    if (reply.Result == 0) memcpy(name, reply.Name, sizeof reply.Name);
    return reply.Result;
}

void DeviceLibrary::SetNotifyWindow(HWND window) {
    Link.notifyWindow = window;
    Link.notifyTold = false;
    if (Link.objectMade) TellWindow();
}

// Served by a thread of the device process of its own, while its main
// thread is inside the library; the library then takes the time it takes,
// as in process. A process that does not even tell that it read the abort
// no longer answers: it is ended, and the command fails.
void DeviceLibrary::Abort() {
    LONG running = InterlockedCompareExchange(&Link.running, 0, 0);
    if (!running) return;
    ChannelRequest request = Request(CHANNEL_ABORT);
    request.Sequence = static_cast<DWORD>(running);
    FrameBuffer frame;
    Lock();
    HANDLE seen = Link.process.abortSeen;
    if (seen) ResetEvent(seen);
    bool sent = seen && EncodeRequest(request, frame) && WriteFrame(Link.process.aborts, frame);
    bool answered = sent && WaitForSingleObject(seen, ABORT_ANSWER_MS) == WAIT_OBJECT_0;
    if (!answered && InterlockedCompareExchange(&Link.running, 0, 0) == running) KillDeviceProcess(Link.process);
    Unlock();
}

void DeviceLibrary::GetMemorySizes(int* internalTotal, int* internalFree, int* externalTotal, int* externalFree) {
    ChannelRequest request = Request(CHANNEL_SIZES);
    ChannelReply reply;
    if (!RoundTrip(request, reply)) reply.Sizes = MemorySizes();
    *internalTotal = reply.Sizes.InternalSize;
    *internalFree = reply.Sizes.InternalFree;
    *externalTotal = reply.Sizes.ExternalSize;
    *externalFree = reply.Sizes.ExternalFree;
}

bool DeviceLibrary::WalkFiles(int memory, FileVisit visit, void* context) {
    ChannelRequest request = Request(CHANNEL_WALK, memory);
    ChannelReply reply;
    FrameBuffer frame;
    if (!RoundTrip(request, reply, frame) || reply.RecordCount == 0) return false;
    Walked walked = {visit, context, true};
    VisitRecords(reply, VisitWalked, &walked);
    return true;
}

// The records are read off the reply before anything else crosses the
// channel: the visitor may not call the library.
void DeviceLibrary::ListPlayer(ListedVisit visit, void* context, MemorySizes& sizes) {
    ChannelRequest request = Request(CHANNEL_LIST);
    ChannelReply reply;
    FrameBuffer frame;
    sizes = MemorySizes();
    if (!RoundTrip(request, reply, frame)) return;
    VisitRecords(reply, visit, context);
    sizes = reply.Sizes;
}

int DeviceLibrary::DownloadFile(int memory, int fileNumber, const char* folder) {
    ChannelRequest request = Request(CHANNEL_DOWNLOAD, memory, static_cast<DWORD>(fileNumber));
    return SetText(request, folder) ? ResultOf(request) : 1;
}

int DeviceLibrary::UploadFile(int memory, const char* localPath) {
    ChannelRequest request = Request(CHANNEL_UPLOAD, memory);
    return SetText(request, localPath) ? ResultOf(request) : 1;
}

int DeviceLibrary::EraseFile(int memory, int fileNumber) {
    return ResultOf(Request(CHANNEL_ERASE, memory, static_cast<DWORD>(fileNumber)));
}

int DeviceLibrary::FormatInternal() { return ResultOf(Request(CHANNEL_FORMAT, 0)); }

int DeviceLibrary::FormatExternal() { return ResultOf(Request(CHANNEL_FORMAT, 1)); }

int DeviceLibrary::SetFileName(int memory, int fileNumber, const char* ansiName) {
    ChannelRequest request = Request(CHANNEL_RENAME, memory, static_cast<DWORD>(fileNumber));
    return SetText(request, ansiName) ? ResultOf(request) : 1;
}

void DeviceLibrary::SetFilePosition(int memory, int fileNumber, int position) {
    ChannelRequest request = Request(CHANNEL_POSITION, memory, static_cast<DWORD>(fileNumber));
    request.Place = position;
    ChannelReply reply;
    RoundTrip(request, reply);
}
