// Playlists in the other panel: the one under its cursor is read, and a
// memory's order is saved into its folder.
#pragma once

#include "core/mem.h"

class DevicePanel;
class MemoryFiles;

struct PlaylistFile {
    char* bytes;
    int length;
    int format;  // PlaylistFormat

    PlaylistFile() : bytes(nullptr), length(0), format(-1) {}
    ~PlaylistFile() { MemFree(bytes); }
    PlaylistFile(const PlaylistFile&) = delete;
    PlaylistFile& operator=(const PlaylistFile&) = delete;
};

// The playlist under the other panel's cursor; false, and the user told,
// when there is none or it cannot be read.
bool ReadOtherPanelPlaylist(DevicePanel* panel, PlaylistFile& playlist);

// Writes "<player name> - <memory>.m3u" into the other panel's folder: one
// name a line as the player keeps it, in the memory's order. Asks before
// an existing file is replaced.
void SaveOrderAsPlaylist(DevicePanel* panel, int memory, const MemoryFiles& files);
