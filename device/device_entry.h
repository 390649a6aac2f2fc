// One file of the player as the panel lists it.
#pragma once

#include <windows.h>

#include "core/string.h"
#include "device/find_record.h"
#include "host/panel_item.h"

class DevicePanel;

class DeviceEntry {
public:
    // A file found by the find walk of memory, listed at index.
    DeviceEntry(DevicePanel* panel, const DeviceFindRecord& record, int memory, int index);
    // A temporary entry for a file about to be stored on the player.
    explicit DeviceEntry(DevicePanel* panel);

    void FillPanelItem(PanelItem& item) const;

    WORD FileNumber;
    String Name;
    // The name as the player keeps it: a download lands under it. Its form
    // in host text does not always convert back to it.
    String AnsiName;
    unsigned Size;
    FILETIME CreationTime;
    FILETIME LastAccessTime;
    FILETIME LastWriteTime;
    int Index;
    int Memory;
    // What the panel's item carries instead of the entry's address: a listing
    // read anew frees its entries while the host may still hold the old
    // items, and a freed address can come back for another file.
    DWORD ItemId;
    // The panel whose listing holds the entry: its steps show progress there.
    DevicePanel* Panel;
};

// The name of the player's FM presets file, byte for byte.
extern const char FM_PRESET_FILE_NAME[];
// The player's own files (settings, presets, font), shown hidden: never
// taken for music.
bool IsPlayerSystemFile(const String& name);

void FatTimeToFileTime(WORD date, WORD time, FILETIME& fileTime);
