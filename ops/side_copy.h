// A copy of a player's file kept on this computer while the file is erased
// to make room for its new copy, so that it can go back if the new copy
// cannot be stored. It lives in a folder of the plugin's own under the
// user's temporary folder, which goes with the copy.
#pragma once

#include "core/string.h"

class DeviceEntry;

class SideCopy {
public:
    SideCopy() : size(0), memory(0), made(false), kept(false) {}
    ~SideCopy();
    SideCopy(const SideCopy&) = delete;
    SideCopy& operator=(const SideCopy&) = delete;

    // Fetches the entry's file, with progress of its own; false, with the
    // panel's last failure set, when that failed.
    bool Fetch(DeviceEntry* entry);
    // Stores the copy back into the memory it came from, as entry.
    bool StoreBack(DeviceEntry* entry) const;

    const String& Path() const { return path; }
    // The player's name of the file, as the panel shows it.
    const String& Name() const { return name; }
    // Leaves the copy on the disk for the user: neither copy is on the player.
    void Keep() { kept = true; }

private:
    bool MakeFolder();

    String folder;
    String path;
    String name;
    unsigned size;
    int memory;
    bool made;
    bool kept;
};
