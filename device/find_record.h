// The record in which the device library hands over one file of a find
// walk, in the library's layout.
#pragma once

#include <stddef.h>
#include <windows.h>

#pragma pack(push, 1)
struct DeviceFindRecord {
    char Name[1036];  // ANSI, zero-terminated
    WORD Time;        // FAT packed time
    WORD Date;        // FAT packed date
    WORD FileNumber;
    WORD Unread;
    DWORD Size;
};
#pragma pack(pop)

static_assert(sizeof(DeviceFindRecord) == 1048, "the library writes 1048 bytes");
static_assert(offsetof(DeviceFindRecord, Time) == 1036, "library layout");
static_assert(offsetof(DeviceFindRecord, Date) == 1038, "library layout");
static_assert(offsetof(DeviceFindRecord, FileNumber) == 1040, "library layout");
static_assert(offsetof(DeviceFindRecord, Size) == 1044, "library layout");
