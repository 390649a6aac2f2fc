// The device library called in this process: the library's own object is
// the plugin's, and the whole operations are its find walks.
#include "device/device_library.h"

#include "device/usb_ctrl.h"

// The pointer handed out as a DeviceLibrary is the library's own UsbCtrl object under another
// type, so this cast back holds only for a pointer that came from Create.
static UsbCtrl* Library(DeviceLibrary* device) { return reinterpret_cast<UsbCtrl*>(device); }

int DeviceLibrary::Open() { return BindDeviceLibrary() ? LIBRARY_OPEN : LIBRARY_MISSING; }

void DeviceLibrary::Close() {}

bool DeviceLibrary::TakeEnded() { return false; }

DeviceLibrary* DeviceLibrary::Create() { return reinterpret_cast<DeviceLibrary*>(UsbCtrl::Create()); }

void DeviceLibrary::Destroy(DeviceLibrary* device) { UsbCtrl::Destroy(Library(device)); }

int DeviceLibrary::Connect(char* name) { return Library(this)->Connect(name); }

void DeviceLibrary::SetNotifyWindow(HWND window) { Library(this)->SetNotifyWindow(window); }

void DeviceLibrary::Abort() { Library(this)->Abort(); }

void DeviceLibrary::GetMemorySizes(int* internalTotal, int* internalFree, int* externalTotal, int* externalFree) {
    Library(this)->GetMemorySizes(internalTotal, internalFree, externalTotal, externalFree);
}

bool DeviceLibrary::WalkFiles(int memory, FileVisit visit, void* context) {
    UsbCtrl* library = Library(this);
    DeviceFindRecord record;
    // Memory 0 is the internal one and any other number the card; the loop below repeats the test,
    // so that first and next walk the same memory.
    int result = memory == 0 ? library->FindFirstInternal(&record) : library->FindFirstExternal(&record);
    if (result != 0) return false;
    // The visitor is asked first: once it returns false, no further record is fetched. Each find
    // refills the same record, so a visitor copies what it wants to keep.
    while (visit(record, context) &&
           (memory == 0 ? library->FindNextInternal(&record) : library->FindNextExternal(&record)) == 0) {
    }
    // A walk the visitor stopped early also counts as one that found a file.
    return true;
}

namespace {
// Packs the listing's visitor, its context and the memory number into the one context pointer
// WalkFiles passes on, since a find record does not tell its memory.
struct ListedMemory {
    ListedVisit visit;
    void* context;
    int memory;
};
}  // namespace

static bool VisitListed(const DeviceFindRecord& record, void* context) {
    ListedMemory& listed = *static_cast<ListedMemory*>(context);
    listed.visit(listed.memory, record, listed.context);
    return true;
}

void DeviceLibrary::ListPlayer(ListedVisit visit, void* context, MemorySizes& sizes) {
    for (int memory = 0; memory < 2; ++memory) {
        ListedMemory listed = {visit, context, memory};
        WalkFiles(memory, VisitListed, &listed);
    }
    // Zeroed before the call, so that a size the library leaves unwritten reads as 0, which the
    // panel takes for no answer when both totals are 0.
    sizes = MemorySizes();
    GetMemorySizes(&sizes.InternalSize, &sizes.InternalFree, &sizes.ExternalSize, &sizes.ExternalFree);
}

int DeviceLibrary::DownloadFile(int memory, int fileNumber, const char* folder) {
    return Library(this)->DownloadFile(memory, fileNumber, folder);
}

int DeviceLibrary::UploadFile(int memory, const char* localPath) { return Library(this)->UploadFile(memory, localPath); }

int DeviceLibrary::EraseFile(int memory, int fileNumber) { return Library(this)->EraseFile(memory, fileNumber); }

int DeviceLibrary::FormatInternal() { return Library(this)->FormatInternal(); }

int DeviceLibrary::FormatExternal() { return Library(this)->FormatExternal(); }

int DeviceLibrary::SetFileName(int memory, int fileNumber, const char* ansiName) {
    return Library(this)->SetFileName(memory, fileNumber, ansiName);
}

void DeviceLibrary::SetFilePosition(int memory, int fileNumber, int position) {
    Library(this)->SetFilePosition(memory, fileNumber, position);
}
