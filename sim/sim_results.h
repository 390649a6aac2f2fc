// What the simulated library's commands return; 0 is success, as the real
// library has it. Tests may tell the failures apart.
#pragma once

enum SimResult {
    SIM_OK = 0,
    SIM_FAILED = 1,         // refused: unknown file, bad argument, no room, local file trouble
    SIM_NO_PLAYER = 2,      // no description, or the player is unplugged
    SIM_NO_CARD = 3,        // the memory is not there
    SIM_ABORTED = 4,        // Abort() stopped it
    SIM_FAULT = 5,          // a fault line of the description fired
    SIM_NO_MORE_FILES = 6,  // the find walk is at its end
    SIM_REFUSED_CONNECT = 7 // a connect failure of the description
};
