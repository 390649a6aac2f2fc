// What making one memory match a source takes: the source's files in the
// order a copy onto the player takes them, each either there already (its
// name as the copy would store it, and its size) or to be copied, and the
// memory's files that the source does not have. The player's own files are
// never part of it.
#pragma once

#include <windows.h>

#include "core/arrays.h"
#include "core/string.h"

class DevicePanel;
class DeviceEntry;
struct PutStep;
class PutSteps;

struct SyncFile {
    const PutStep* step;
    String name;            // as the copy stores it
    DeviceEntry* onPlayer;  // the memory's file of that name, or none
    bool there;             // onPlayer is the file: nothing to copy

    // Copied in place of a file of another size.
    bool Replaces() const { return onPlayer && !there; }
};

struct SyncPlan {
    int memory;
    PtrArray<SyncFile> files;
    PtrArray<DeviceEntry> onlyOnPlayer;  // the listing's: not owned
    int copies;
    ULONGLONG copyBytes;
    ULONGLONG replacedBytes;  // of the old copies the copies replace
    int there;
    ULONGLONG onlyBytes;
    ULONGLONG freeBytes;  // of the memory, now
    // Something of the source was left out (a link, an unreadable folder, a
    // file too large): a file of the memory may be its copy, so none is
    // offered for removal.
    bool sourceLeftOut;

    SyncPlan() : memory(0), files(64), onlyOnPlayer(64), copies(0), copyBytes(0), replacedBytes(0), there(0),
                 onlyBytes(0), freeBytes(0), sourceLeftOut(false) {
        onlyOnPlayer.ownsItems = false;
    }
    // The free space once done: negative when it does not fit.
    LONGLONG FreeAfter(bool removingOnlyOnPlayer) const {
        LONGLONG after = static_cast<LONGLONG>(freeBytes + replacedBytes) - static_cast<LONGLONG>(copyBytes);
        return removingOnlyOnPlayer ? after + static_cast<LONGLONG>(onlyBytes) : after;
    }
};

// Plans from the put's steps against the panel's listing of memory. A
// second source of a name the plan already stores is asked about as a copy
// asks (Overwrite: the later one goes; Keep both: a numbered name; Skip).
// False when the user stopped there, or the heap refused a block.
// itemCount: the items the steps were made of.
bool MakeSyncPlan(DevicePanel& panel, int memory, const PutSteps& steps, int itemCount, SyncPlan& plan);
