// The fixed GUIDs the FAR 3 host knows the plugin by: the plugin itself,
// each of its menu lines, and each kind of box it shows.
#pragma once

#include <windows.h>

extern const GUID PluginGuid;
extern const GUID DiskMenuGuid;
extern const GUID PluginMenuGuid;
extern const GUID ConfigMenuGuid;

enum BoxKind {
    BOX_KIND_MESSAGE = 1,
    BOX_KIND_MENU = 2,
    BOX_KIND_DIALOG = 3,
};

// A box is known by its kind and its help topic: each box of the plugin has
// a topic of its own, and a topic names the same box from build to build.
// Boxes without a topic (progress boxes) share one GUID of their kind.
GUID BoxGuid(BoxKind kind, const char* helpTopic);
