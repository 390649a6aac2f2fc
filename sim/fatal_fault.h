// Faults that crash or hang the library's process, as a broken library or
// player might; the device process is what they stop.
#pragma once

#include "sim/player.h"

enum { SIM_EXIT_CODE = 9 };

// Ends the process (exit), or never returns and stops the process's other
// threads (hang); nothing otherwise. The
// description without the fault must be written first, so the next
// process does not meet it again.
void ActOnFatalFault(const PlayerFault& fault);
