#include "device/device_entry.h"

#include "core/text_form.h"

// Never 0, which the host's ".." item carries. Entries get rising numbers, so
// a listing holds them in order.
static DWORD NextItemId() {
    static DWORD last;
    if (++last == 0) ++last;
    return last;
}

// The name comes from the player: one that fills the record's field has no
// end mark, and ends with the field.
static int NameLength(const DeviceFindRecord& record) {
    int length = 0;
    while (length < static_cast<int>(sizeof record.Name) && record.Name[length]) ++length;
    return length;
}

DeviceEntry::DeviceEntry(DevicePanel* panel, const DeviceFindRecord& record, int memory, int index)
    : FileNumber(record.FileNumber),
      Name(TextFromAnsi(String(record.Name, NameLength(record)))),
      AnsiName(record.Name, NameLength(record)),
      Size(record.Size),
      Index(index),
      Memory(memory),
      ItemId(NextItemId()),
      Panel(panel) {
    FatTimeToFileTime(record.Date, record.Time, CreationTime);
    LastAccessTime = CreationTime;
    LastWriteTime = CreationTime;
}

DeviceEntry::DeviceEntry(DevicePanel* panel) : FileNumber(0), Size(0), Index(0), Memory(0), ItemId(0), Panel(panel) {
    CreationTime = LastAccessTime = LastWriteTime = FILETIME{0, 0};
}

const char FM_PRESET_FILE_NAME[] = "fmconfig.dat";

static const char* const HiddenNames[] = {"config.dat", FM_PRESET_FILE_NAME, "font.fon"};

bool IsPlayerSystemFile(const String& name) {
    for (const char* hidden : HiddenNames)
        if (name.CompareIgnoreCase(hidden) == 0) return true;
    return false;
}

void DeviceEntry::FillPanelItem(PanelItem& item) const {
    item.attributes = FILE_ATTRIBUTE_ARCHIVE;
    if (IsPlayerSystemFile(Name)) item.attributes |= FILE_ATTRIBUTE_HIDDEN;
    item.creationTime = CreationTime;
    item.lastAccessTime = LastAccessTime;
    item.lastWriteTime = LastWriteTime;
    item.size = Size;
    item.name = Name;
    item.id = ItemId;
}

// A packed date or time that is no calendar time leaves the time zero.
void FatTimeToFileTime(WORD date, WORD time, FILETIME& fileTime) {
    SYSTEMTIME calendar = {};
    calendar.wYear = static_cast<WORD>((date >> 9) + 1980);
    calendar.wMonth = (date >> 5) & 0x0F;
    calendar.wDay = date & 0x1F;
    calendar.wHour = time >> 11;
    calendar.wMinute = (time >> 5) & 0x3F;
    calendar.wSecond = static_cast<WORD>((time & 0x1F) * 2);
    FILETIME local;
    fileTime = FILETIME{0, 0};
    if (SystemTimeToFileTime(&calendar, &local) && !LocalFileTimeToFileTime(&local, &fileTime))
        fileTime = FILETIME{0, 0};
}
