#include "sim/transfer.h"

#include <windows.h>

#include <algorithm>

#include "sim/session.h"
#include "sim/sim_results.h"

// Abort() has to take effect soon even on a slow player, so the
// throttling sleeps in short slices.
static const DWORD ABORT_POLL_MS = 20;

// Sleeps until done bytes are due at speed bytes per second; false when an
// abort came meanwhile.
static bool Throttle(DWORD startTick, uint64_t done, uint32_t speed) {
    if (speed == 0) return !AbortRequested();
    uint64_t dueMs = done * 1000 / speed;
    while (!AbortRequested()) {
        uint64_t elapsed = GetTickCount() - startTick;
        if (elapsed >= dueMs) return true;
        Sleep(static_cast<DWORD>(std::min<uint64_t>(dueMs - elapsed, ABORT_POLL_MS)));
    }
    return false;
}

// A truncating fault ends the command early yet reports it done.
static int FireFault(Player& player, int index) {
    int result = player.faults[index].truncate ? SIM_OK : SIM_FAULT;
    if (player.faults[index].unplug) player.unplugged = true;
    player.faults.erase(player.faults.begin() + index);
    WritePlayer(player);
    return result;
}

int RunTransfer(Player& player, FaultCommand command, uint32_t total, uint32_t chunk, const ChunkMover& move) {
    int fault = player.FaultFor(command);
    uint32_t end = fault < 0 ? total : std::min(total, player.faults[fault].afterBytes);
    DWORD startTick = GetTickCount();
    if (AbortRequested()) return SIM_ABORTED;
    for (uint32_t done = 0; done < end;) {
        uint32_t count = std::min(std::max(chunk, 1u), end - done);
        if (!move(count)) return SIM_FAILED;
        done += count;
        NotifyProgress(count);
        if (!Throttle(startTick, done, player.speed)) return SIM_ABORTED;
    }
    if (fault >= 0) return FireFault(player, fault);
    // A player finishing its command (closing the file, writing its table)
    // no longer looks at an abort request.
    Sleep(player.closingMs);
    return SIM_OK;
}
