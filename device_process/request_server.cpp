/*
 * Carries out one request at a time and writes its reply into the caller's frame. The library
 * binding and the single object last from one request to the next: open binds, create makes the
 * object, and destroy or the end of serving releases it. Requests that come without an object are
 * still answered. Long commands pass through RunAbortable, which registers them with the abort
 * service.
 */
#include "device_process/request_server.h"

#include "device/usb_ctrl.h"
#include "device_process/abort_service.h"

namespace {

// The library's one object, made and destroyed at the plugin's word.
UsbCtrl* Device;
bool Bound;

// Non-zero, so it reads as a failure beside the library's 0 for success. It also stands for a
// command whose abort came first.
enum { NO_OBJECT = 1 };

// Memory 0 is the internal one, any other value the external. The caller has checked Device.
void WalkInto(ReplyWriter& writer, int memory) {
    DeviceFindRecord record;
    int found = memory == 0 ? Device->FindFirstInternal(&record) : Device->FindFirstExternal(&record);
    while (found == 0) {
        // Written out before the next find reuses the record.
        writer.Record(memory, record);
        found = memory == 0 ? Device->FindNextInternal(&record) : Device->FindNextExternal(&record);
    }
}

MemorySizes SizesNow() {
    // Without an object the sizes stay zero, the same figures as for a player that is gone.
    MemorySizes sizes = {};
    if (Device) Device->GetMemorySizes(&sizes.InternalSize, &sizes.InternalFree, &sizes.ExternalSize, &sizes.ExternalFree);
    return sizes;
}

int RunCommand(const ChannelRequest& request) {
    switch (request.Kind) {
    case CHANNEL_DOWNLOAD:
        return Device->DownloadFile(request.Memory, static_cast<int>(request.FileNumber), request.Text);
    case CHANNEL_UPLOAD:
        return Device->UploadFile(request.Memory, request.Text);
    case CHANNEL_ERASE:
        return Device->EraseFile(request.Memory, static_cast<int>(request.FileNumber));
    case CHANNEL_FORMAT:
        return request.Memory == 0 ? Device->FormatInternal() : Device->FormatExternal();
    }
    return NO_OBJECT;
}

// A command the plugin may abort; one whose abort came first is not run.
int RunAbortable(const ChannelRequest& request, char* name) {
    if (!Device) return NO_OBJECT;
    int result = NO_OBJECT;
    if (BeginCommand(request.Sequence, Device))
        result = request.Kind == CHANNEL_CONNECT ? Device->Connect(name) : RunCommand(request);
    // Needed even when BeginCommand returned false, since it has registered the object and the
    // number by then.
    EndCommand();
    return result;
}

}  // namespace

void ServeRequest(const ChannelRequest& request, FrameBuffer& frame) {
    ReplyWriter writer(frame, request.Kind, request.Sequence);
    switch (request.Kind) {
    case CHANNEL_OPEN:
        // A failed binding is tried again at the next open; a successful one is kept.
        Bound = Bound || BindDeviceLibrary();
        writer.Result(Bound ? 0 : 1);
        break;
    case CHANNEL_CREATE:
        // A second create keeps the existing object and reports success.
        if (Bound && !Device) Device = UsbCtrl::Create();
        writer.Result(Device ? 0 : NO_OBJECT);
        break;
    case CHANNEL_DESTROY:
        if (Device) UsbCtrl::Destroy(Device);
        Device = nullptr;
        break;
    case CHANNEL_CONNECT: {
        char name[CHANNEL_PLAYER_NAME_MAX + 1] = {};
        writer.Result(RunAbortable(request, name));
        // Ends the name within the buffer, whatever Connect wrote.
        name[CHANNEL_PLAYER_NAME_MAX] = 0;
        writer.Name(name);
        break;
    }
    case CHANNEL_NOTIFY:
        if (Device) Device->SetNotifyWindow(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(request.Window)));
        break;
    case CHANNEL_SIZES:
        writer.Sizes(SizesNow());
        break;
    case CHANNEL_LIST:
        writer.BeginRecords();
        if (Device) {
            WalkInto(writer, 0);
            WalkInto(writer, 1);
        }
        writer.Sizes(SizesNow());
        break;
    case CHANNEL_WALK:
        writer.BeginRecords();
        if (Device) WalkInto(writer, request.Memory);
        break;
    case CHANNEL_DOWNLOAD:
    case CHANNEL_UPLOAD:
    case CHANNEL_ERASE:
    case CHANNEL_FORMAT:
        // These kinds never reach Connect, so no name buffer is needed.
        writer.Result(RunAbortable(request, nullptr));
        break;
    case CHANNEL_RENAME:
        // Runs outside BeginCommand and EndCommand, so an abort does not reach it.
        writer.Result(Device ? Device->SetFileName(request.Memory, static_cast<int>(request.FileNumber), request.Text)
                             : NO_OBJECT);
        break;
    case CHANNEL_POSITION:
        if (Device) Device->SetFilePosition(request.Memory, static_cast<int>(request.FileNumber), request.Place);
        break;
    }
    writer.Finish();
}

void EndServing() {
    if (Device) UsbCtrl::Destroy(Device);
    Device = nullptr;
}
