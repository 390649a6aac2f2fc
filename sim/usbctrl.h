// The simulated usbctrl.dll's class. Its methods are exported by ordinal
// (usbctrl.def); the caller allocates a single byte for the object, so the
// class has no data and all state is process-wide (session.h).
#pragma once

#include <windows.h>

#pragma pack(push, 1)
struct FindRecord {
    char name[1036];
    WORD time;
    WORD date;
    WORD fileNumber;
    WORD unused;
    DWORD size;
};
#pragma pack(pop)

static_assert(sizeof(FindRecord) == 1048, "the caller's record is 1048 bytes");

class UsbCtrl {
public:
    UsbCtrl();
    ~UsbCtrl();
    int Connect(char* name);
    void SetNotifyWindow(HWND window);
    void Abort();
    int FindFirstInternal(FindRecord* record);
    int FindNextInternal(FindRecord* record);
    int FindFirstExternal(FindRecord* record);
    int FindNextExternal(FindRecord* record);
    void GetMemorySizes(int* internalTotal, int* internalFree, int* externalTotal, int* externalFree);
    int DownloadFile(int memory, int fileNumber, const char* folder);
    int UploadFile(int memory, const char* localPath);
    int EraseFile(int memory, int fileNumber);
    int FormatInternal();
    int FormatExternal();
    int SetFileName(int memory, int fileNumber, const char* ansiName);
    void SetFilePosition(int memory, int fileNumber, int position);

private:
    int Format(int memory);
};
