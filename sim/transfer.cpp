#include "sim/transfer.h"

#include <windows.h>

#include <algorithm>

#include "sim/fatal_fault.h"
#include "sim/session.h"
#include "sim/sim_results.h"

// Abort() has to take effect soon even on a slow player, so the
// throttling sleeps in short slices.
static const double ABORT_POLL_MS = 20;

// The performance counter: the tick count steps by 16 ms under wine, too
// coarse for a transfer that takes 25 ms.
static double NowMs() {
    static LARGE_INTEGER frequency;
    if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Sleeps until done bytes are due at speed bytes per second; false when an
// abort came meanwhile. Whole milliseconds are slept and the last fraction
// yielded away, so that a transfer ends when it is due, not a slice later.
static bool Throttle(double startMs, uint64_t done, uint32_t speed) {
    if (speed == 0) return !AbortRequested();
    double dueMs = static_cast<double>(done) * 1000.0 / speed;
    while (!AbortRequested()) {
        double left = dueMs - (NowMs() - startMs);
        if (left <= 0) return true;
        Sleep(static_cast<DWORD>(std::min(left, ABORT_POLL_MS)));
    }
    return false;
}

// A truncating (or misplacing, or dropping) fault ends the command early
// yet reports it done.
static int FireFault(const Player& player, int index) {
    Player changed = player;
    PlayerFault fault = changed.faults[index];
    int result = fault.Succeeds() ? SIM_OK : SIM_FAULT;
    if (fault.unplug) changed.unplugged = true;
    changed.faults.erase(changed.faults.begin() + index);
    WritePlayer(changed);
    ActOnFatalFault(fault);
    return result;
}

int RunTransfer(const Player& player, FaultCommand command, uint32_t total, uint32_t chunk, const ChunkMover& move) {
    int fault = player.FaultFor(command);
    uint32_t end = fault < 0 ? total : std::min(total, player.faults[fault].afterBytes);
    double startMs = NowMs();
    if (AbortRequested()) return SIM_ABORTED;
    for (uint32_t done = 0; done < end;) {
        uint32_t count = std::min(std::max(chunk, 1u), end - done);
        if (!move(count)) return SIM_FAILED;
        done += count;
        NotifyProgress(count);
        if (!Throttle(startMs, done, player.speed)) return SIM_ABORTED;
    }
    if (fault >= 0) return FireFault(player, fault);
    // A player finishing its command (closing the file, writing its table)
    // no longer looks at an abort request.
    Sleep(player.closingMs);
    return SIM_OK;
}
