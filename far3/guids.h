// The fixed GUIDs the FAR 3 host knows the plugin by: the plugin itself,
// each of its menu lines, and each kind of box it shows.
#pragma once

#include <windows.h>

#include "host/box_kinds.h"

extern const GUID PluginGuid;
extern const GUID DiskMenuGuid;
extern const GUID PluginMenuGuid;
extern const GUID ConfigMenuGuid;

// One row for each kind of box, in the order of BoxKind; the read-me lists
// the same names and GUIDs for macro writers.
struct BoxGuidRow {
    BoxKind kind;
    const char* name;
    GUID guid;
};
extern const BoxGuidRow BoxGuids[BOX_KIND_COUNT];

const GUID& BoxGuid(BoxKind kind);
