// The find walk of one memory straight from the player, file by file in
// playing order: the panel's listing is stale once a step has changed it.
#pragma once

#include "device/connection.h"

// Calls visit(record) for each file until it returns false. False when the
// walk found no file: an empty memory, or a player that does not answer.
template <class Visit>
bool WalkMemory(int memory, Visit visit) {
    return Device->WalkFiles(
        memory,
        [](const DeviceFindRecord& record, void* context) { return (*static_cast<Visit*>(context))(record); },
        &visit);
}
