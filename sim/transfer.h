// The flow of bytes of one command: chunk by chunk, each announced to the
// notify window and throttled to the player's speed, cut short by Abort()
// or by a pending fault.
#pragma once

#include <functional>

#include "sim/player.h"

// move(count) handles the next count bytes; false stops the transfer.
typedef std::function<bool(uint32_t count)> ChunkMover;

// A SimResult. A fault that fires is taken out of the description (which
// then says unplugged when the fault does) and that is written back; a
// truncating one leaves the bytes moved so far as the whole and returns
// SIM_OK.
int RunTransfer(const Player& player, FaultCommand command, uint32_t total, uint32_t chunk, const ChunkMover& move);
