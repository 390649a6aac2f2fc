// The mark a side folder carries: the computer, the process and the time
// that process started. Only a folder marked by this computer for a process
// that has ended is known to be a left-over of the plugin's: a folder of a
// like name on a share that another computer uses, or one a user made, is
// never cleared.
#pragma once

#include "core/string.h"

// The name of the mark file inside a side folder.
extern const char SIDE_MARK_NAME[];

// Writes this process's mark into side; false, with the system's error
// left, when it cannot be written.
bool WriteSideMark(const String& side);

// True when side holds a mark of this computer for a process that has
// ended; false for no mark, another computer's, or a process that may
// still run.
bool MarkedByEndedProcess(const String& side);
