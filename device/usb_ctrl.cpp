/*
 * Loads the device library at run time, keeps its entry points in a table indexed by ordinal, and
 * forwards each UsbCtrl method through that table. BindDeviceLibrary has to succeed first; then
 * Create makes the object, the methods work on it, and Destroy ends it. The table and the module
 * handle are shared by all objects and are filled once, only after every ordinal has been found.
 */
#include "device/usb_ctrl.h"

#include <assert.h>
#include <string.h>

#include "core/mem.h"

namespace {

// Each value is both the library's export number and the index into Entries. ORD_LIMIT follows 44
// and so is 45, the size of the table; a higher ordinal has to be added in front of it.
enum Ordinal {
    ORD_CONSTRUCTOR = 1,
    ORD_DESTRUCTOR = 2,
    ORD_SET_FILE_POSITION = 5,
    ORD_ERASE_FILE = 10,
    ORD_UPLOAD_FILE = 12,
    ORD_FIND_FIRST_EXTERNAL = 15,
    ORD_FIND_FIRST_INTERNAL = 16,
    ORD_FIND_NEXT_EXTERNAL = 19,
    ORD_FIND_NEXT_INTERNAL = 20,
    ORD_FORMAT_EXTERNAL = 26,
    ORD_FORMAT_INTERNAL = 27,
    ORD_GET_MEMORY_SIZES = 29,
    ORD_CONNECT = 33,
    ORD_SET_FILE_NAME = 39,
    ORD_ABORT = 41,
    ORD_SET_NOTIFY_WINDOW = 42,
    ORD_DOWNLOAD_FILE = 44,
    ORD_LIMIT
};

// The ordinals to resolve. One that is used in a Call but not listed here keeps a null entry, and
// the assert in Call fires.
const Ordinal BoundOrdinals[] = {
    ORD_CONSTRUCTOR,        ORD_DESTRUCTOR,          ORD_SET_FILE_POSITION,  ORD_ERASE_FILE,
    ORD_UPLOAD_FILE,        ORD_FIND_FIRST_EXTERNAL, ORD_FIND_FIRST_INTERNAL, ORD_FIND_NEXT_EXTERNAL,
    ORD_FIND_NEXT_INTERNAL, ORD_FORMAT_EXTERNAL,     ORD_FORMAT_INTERNAL,    ORD_GET_MEMORY_SIZES,
    ORD_CONNECT,            ORD_SET_FILE_NAME,       ORD_ABORT,              ORD_SET_NOTIFY_WINDOW,
    ORD_DOWNLOAD_FILE,
};

// Set last when binding, so a non-null Library means that Entries is complete.
HMODULE Library;
FARPROC Entries[ORD_LIMIT];

// The library is MSVC-built C++: its methods take the object in ECX.
template <class Result, class... Args>
Result Call(Ordinal ordinal, UsbCtrl* self, Args... args) {
    // The signature is made from the arguments as the caller passes them, and nothing checks it
    // against the library. In 32-bit thiscall the callee takes the arguments off the stack, so a
    // wrong count or size would upset it.
    typedef Result(__attribute__((thiscall)) * Method)(UsbCtrl*, Args...);
    assert(Entries[ordinal] && "BindDeviceLibrary first");
    // Through void(*)(): the one cast between function types gcc accepts silently.
    Method method = reinterpret_cast<Method>(reinterpret_cast<void (*)()>(Entries[ordinal]));
    return method(self, args...);
}

// The library in folder, which ends in a backslash.
HMODULE LoadFrom(const char* folder) {
    char path[MAX_PATH];
    size_t length = strlen(folder), nameSize = strlen(DeviceLibraryFile) + 1;
    // nameSize includes the closing zero, so a sum of exactly MAX_PATH, 260, still fits: with an
    // 11-character name, a folder of 248 characters passes and one of 249 is refused.
    if (length + nameSize > MAX_PATH) return nullptr;
    memcpy(path, folder, length);
    memcpy(path + length, DeviceLibraryFile, nameSize);
    return LoadLibraryA(path);
}

// The plugin's own folder: a library installed beside the plugin wins over
// whatever the usual search would find.
HMODULE LoadBesideOwnModule() {
    HMODULE self = nullptr;
    // The address of a function in this code finds the module that holds it, be it a DLL or the
    // program. The reference count is left alone, so self needs no FreeLibrary.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&BindDeviceLibrary), &self))
        return nullptr;
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
    // A length of MAX_PATH means the path was cut off, and its folder could be the wrong one.
    if (length == 0 || length >= MAX_PATH) return nullptr;
    char* name = strrchr(path, '\\');
    // Keeps the backslash that LoadFrom expects: C:\Far\mpio.dll becomes C:\Far\.
    name = name ? name + 1 : path;
    *name = 0;
    return LoadFrom(path);
}

bool ResolveEntries(HMODULE module, FARPROC* found) {
    for (Ordinal ordinal : BoundOrdinals) {
        // MAKEINTRESOURCEA puts the number where a name pointer would go, which makes
        // GetProcAddress look up by ordinal.
        found[ordinal] = GetProcAddress(module, MAKEINTRESOURCEA(ordinal));
        if (!found[ordinal]) return false;
    }
    return true;
}

}  // namespace

// Takes over the module: it is kept in Library on success and freed on failure. The usual search
// runs only for a null module, not when a loaded one lacks an ordinal.
static bool BindModule(HMODULE module) {
    if (!module) module = LoadLibraryA(DeviceLibraryFile);
    if (!module) return false;
    // Resolved into a local table first, so a failure halfway leaves Entries untouched.
    FARPROC found[ORD_LIMIT] = {};
    if (!ResolveEntries(module, found)) {
        FreeLibrary(module);
        return false;
    }
    memcpy(Entries, found, sizeof(Entries));
    Library = module;
    return true;
}

// The device process lies beside the plugin: its own folder is the plugin's.
bool BindDeviceLibrary() { return Library || BindModule(LoadBesideOwnModule()); }

UsbCtrl* UsbCtrl::Create() {
    // The library's constructor runs in place on this block, so the memory remains the plugin's to
    // free.
    UsbCtrl* device = static_cast<UsbCtrl*>(MemAlloc(1));
    if (device) Call<void>(ORD_CONSTRUCTOR, device);
    return device;
}

void UsbCtrl::Destroy(UsbCtrl* device) {
    Call<void>(ORD_DESTRUCTOR, device);
    MemFree(device);
}

int UsbCtrl::Connect(char* name) { return Call<int>(ORD_CONNECT, this, name); }

void UsbCtrl::SetNotifyWindow(HWND window) { Call<void>(ORD_SET_NOTIFY_WINDOW, this, window); }

void UsbCtrl::Abort() { Call<void>(ORD_ABORT, this); }

int UsbCtrl::FindFirstInternal(DeviceFindRecord* record) { return Call<int>(ORD_FIND_FIRST_INTERNAL, this, record); }

int UsbCtrl::FindNextInternal(DeviceFindRecord* record) { return Call<int>(ORD_FIND_NEXT_INTERNAL, this, record); }

int UsbCtrl::FindFirstExternal(DeviceFindRecord* record) { return Call<int>(ORD_FIND_FIRST_EXTERNAL, this, record); }

int UsbCtrl::FindNextExternal(DeviceFindRecord* record) { return Call<int>(ORD_FIND_NEXT_EXTERNAL, this, record); }

void UsbCtrl::GetMemorySizes(int* internalTotal, int* internalFree, int* externalTotal, int* externalFree) {
    Call<void>(ORD_GET_MEMORY_SIZES, this, internalTotal, internalFree, externalTotal, externalFree);
}

int UsbCtrl::DownloadFile(int memory, int fileNumber, const char* folder) {
    return Call<int>(ORD_DOWNLOAD_FILE, this, memory, fileNumber, folder);
}

int UsbCtrl::UploadFile(int memory, const char* localPath) {
    return Call<int>(ORD_UPLOAD_FILE, this, memory, localPath);
}

int UsbCtrl::EraseFile(int memory, int fileNumber) { return Call<int>(ORD_ERASE_FILE, this, memory, fileNumber); }

int UsbCtrl::FormatInternal() { return Call<int>(ORD_FORMAT_INTERNAL, this); }

int UsbCtrl::FormatExternal() { return Call<int>(ORD_FORMAT_EXTERNAL, this); }

int UsbCtrl::SetFileName(int memory, int fileNumber, const char* ansiName) {
    return Call<int>(ORD_SET_FILE_NAME, this, memory, fileNumber, ansiName);
}

void UsbCtrl::SetFilePosition(int memory, int fileNumber, int position) {
    Call<void>(ORD_SET_FILE_POSITION, this, memory, fileNumber, position);
}
