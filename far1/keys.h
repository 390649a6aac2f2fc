// The 1.70 host's keys: a virtual key code with PKF_* bits, in the high
// word where the host takes break keys.
#pragma once

// A key the host hands to ProcessKey, as the shared code names it; 0 for a
// call the panel's keys never answer (the host's preprocessing pass).
int CoreKey(int key, unsigned controlState);
// A shared key as a break key of the host's menus.
int HostKey(int coreKey);
