// The player maker's device library, usbctrl.dll: a C++ class exported by
// ordinal only. It is bound at run time, so the plugin loads (and can say
// what is missing) on a machine without the library. Only a 32-bit process
// can load it: the plugin reaches it through device/device_library.h.
#pragma once

#include <windows.h>

#include "device/find_record.h"
#include "device/library_files.h"

// Loads the library (from the plugin's own folder first, then by the usual
// search) and resolves every ordinal. True once bound; a failed attempt
// leaves nothing loaded, and a later call tries again.
bool BindDeviceLibrary();

// The library's 1-byte object. Its operations call the bound ordinals; the
// library returns 0 for success. Only valid after BindDeviceLibrary.
struct UsbCtrl {
    UsbCtrl() = delete;
    UsbCtrl(const UsbCtrl&) = delete;
    UsbCtrl& operator=(const UsbCtrl&) = delete;

    // A new object in a 1-byte heap block; null when the block is refused.
    static UsbCtrl* Create();
    static void Destroy(UsbCtrl* device);

    int Connect(char* name);  // name: 260 bytes, receives the player's name
    void SetNotifyWindow(HWND window);
    void Abort();
    int FindFirstInternal(DeviceFindRecord* record);
    int FindNextInternal(DeviceFindRecord* record);
    int FindFirstExternal(DeviceFindRecord* record);
    int FindNextExternal(DeviceFindRecord* record);
    void GetMemorySizes(int* internalTotal, int* internalFree, int* externalTotal, int* externalFree);
    int DownloadFile(int memory, int fileNumber, const char* folder);
    int UploadFile(int memory, const char* localPath);
    int EraseFile(int memory, int fileNumber);
    int FormatInternal();
    int FormatExternal();
    int SetFileName(int memory, int fileNumber, const char* ansiName);
    void SetFilePosition(int memory, int fileNumber, int position);
};
