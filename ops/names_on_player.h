// The player's files as one put leaves them, for its overwrite question:
// the listing it started from, less what it erased, and what it stored,
// the latest first. A file stored earlier in the same call is asked about
// like one that was there before, but in a question of its own.
#pragma once

#include "core/arrays.h"
#include "device/device_entry.h"

class DevicePanel;

class NamesOnPlayer {
public:
    explicit NamesOnPlayer(const DevicePanel* panel);

    // The file of exactly the name part of name (byte for byte), or none.
    DeviceEntry* Find(const char* name) const;
    // Whether entry is a file this call stored.
    bool StoredHere(const DeviceEntry* entry) const;
    // The first numbered form of the name part of name that no file has.
    String FreeName(const char* name) const;
    // Takes a stored file over (or deletes it when the heap refuses room).
    void Stored(DeviceEntry* entry);
    // The file is gone from the player; one this call stored is deleted.
    void Erased(DeviceEntry* entry);

private:
    const DevicePanel* panel;
    PtrArray<DeviceEntry> stored;
    PtrArray<DeviceEntry> erased;
};
