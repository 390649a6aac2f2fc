// The records a panel exchanges with its host, in the shared code's terms:
// the items, and what the panel says about itself.
#pragma once

#include <windows.h>

#include "core/string.h"
#include "host/operation_modes.h"

struct PanelItem {
    String name;  // in host text
    DWORD attributes;  // the system's FILE_ATTRIBUTE_ bits
    ULONGLONG size;
    FILETIME creationTime;
    FILETIME lastAccessTime;
    FILETIME lastWriteTime;
    // What the panel handed out with the item; 0 for an item of the host's
    // own, such as "..".
    DWORD id;
    // The operations clear it on each item they are done with.
    bool selected;

    PanelItem()
        : attributes(0), size(0), creationTime(), lastAccessTime(), lastWriteTime(), id(0), selected(false) {}
};

struct InfoLine {
    char Text[80];
    char Data[80];
    bool Separator;
};

// Panel flags.
enum : DWORD {
    PANEL_ADDDOTS = 0x0001,
    PANEL_HIGHLIGHTING = 0x0002,
};

// What the host shows around the panel's items.
struct PanelDescription {
    DWORD flags;
    const char* folder;
    const char* format;
    const char* title;
    const InfoLine* infoLines;
    int infoLineCount;
    int startViewMode;  // the host's view mode by its key, '0' to '9'
    bool startAsListed;  // unsorted: the player's playing order
};
