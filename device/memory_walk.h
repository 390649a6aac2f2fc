// The find walk of one memory straight from the player, file by file in
// playing order: the panel's listing is stale once a step has changed it.
#pragma once

#include "device/connection.h"
#include "device/usb_ctrl.h"

// Calls visit(record) for each file until it returns false. False when the
// walk found no file: an empty memory, or a player that does not answer.
template <class Visit>
bool WalkMemory(int memory, Visit visit) {
    DeviceFindRecord record;
    int result = memory == 0 ? Device->FindFirstInternal(&record) : Device->FindFirstExternal(&record);
    if (result != 0) return false;
    while (visit(static_cast<const DeviceFindRecord&>(record)) &&
           (memory == 0 ? Device->FindNextInternal(&record) : Device->FindNextExternal(&record)) == 0) {
    }
    return true;
}
