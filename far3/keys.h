// The FAR 3 host's keys: a whole input record from the panel, a FarKey in
// a menu's break keys.
#pragma once

#include "far3/far3_api.h"

// The key of a key press (typed or played by a macro) as the shared code
// names it; 0 for anything else: a release, a mouse event, a key with
// another modifier than Ctrl, Alt and Shift.
int CoreKey(const INPUT_RECORD& record);
// A shared key as a break key of the host's menus.
far3::FarKey HostKey(int coreKey);
