// The device library as the plugin uses it. A 32-bit plugin calls it in its
// own process; a 64-bit one, which cannot load it, through the device
// process that loads it. Nothing above this knows which: each binding
// defines the class, and the build links one of them. The object has no
// members here; the library's results are passed on, 0 for success.
#pragma once

#include <windows.h>

#include "device/find_record.h"
#include "device/library_files.h"

enum LibraryOpening {
    LIBRARY_OPEN,
    LIBRARY_MISSING,         // usbctrl.dll is not found, or not whole
    DEVICE_PROCESS_MISSING,  // the device process is missing or does not start
};

// One file of the find walk, and the memory it is in; false stops a walk.
typedef bool (*FileVisit)(const DeviceFindRecord& record, void* context);
typedef void (*ListedVisit)(int memory, const DeviceFindRecord& record, void* context);

struct MemorySizes {
    int InternalSize;
    int InternalFree;
    int ExternalSize;  // 0: no card
    int ExternalFree;
};

class DeviceLibrary {
public:
    DeviceLibrary() = delete;
    DeviceLibrary(const DeviceLibrary&) = delete;
    DeviceLibrary& operator=(const DeviceLibrary&) = delete;

    // Binds the library, where needed by starting the device process; a
    // failed attempt leaves nothing behind, and a later call tries again.
    static int Open();
    // At the plugin's exit: the device process, if any, ends.
    static void Close();
    // Whether the library's process ended unasked since the last look (a
    // connect since then may have started a new one); never in process.
    static bool TakeEnded();
    // The library's object; null when it cannot be made.
    static DeviceLibrary* Create();
    static void Destroy(DeviceLibrary* device);

    int Connect(char* name);  // name: 260 bytes, receives the player's name
    void SetNotifyWindow(HWND window);
    // The one call that may come while another runs: the running command
    // returns soon.
    void Abort();
    void GetMemorySizes(int* internalTotal, int* internalFree, int* externalTotal, int* externalFree);
    // The files of one memory in playing order, handed to visit until it
    // returns false; false when the walk found no file (an empty memory, or
    // a player that does not answer).
    bool WalkFiles(int memory, FileVisit visit, void* context);
    // Both memories' files, then the sizes: the whole listing at once. The
    // sizes are all 0 when the player does not answer.
    void ListPlayer(ListedVisit visit, void* context, MemorySizes& sizes);
    int DownloadFile(int memory, int fileNumber, const char* folder);
    int UploadFile(int memory, const char* localPath);
    int EraseFile(int memory, int fileNumber);
    int FormatInternal();
    int FormatExternal();
    int SetFileName(int memory, int fileNumber, const char* ansiName);
    void SetFilePosition(int memory, int fileNumber, int position);
};
