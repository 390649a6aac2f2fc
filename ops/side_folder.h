// The folder of its own, "mpio-<process>-<n>.tmp" inside the destination,
// into which a download is fetched before it takes its local name.
#pragma once

#include "core/string.h"

// Makes a new, empty folder "<prefix><process>-<n><suffix>" inside parent
// (which ends in a backslash), the first n that is free; false, with the
// system's error left, when none could be made.
bool MakeNumberedFolder(const String& parent, const char* prefix, const char* suffix, String& made);

// Makes a new, empty side folder inside folder (which ends in a backslash);
// false, with the system's error left, when none could be made.
bool MakeSideFolder(const String& folder, String& side);

// Removes a side folder once its file is gone; one that stays is named in a
// warning under the operation's title.
void RemoveSideFolder(const String& side, int titleId);

// Removes the side folders inside folder that processes of this computer
// which have ended left behind (a crash, a kill), as their marks tell: what
// they hold is never a finished copy. Folders without a mark stay.
void RemoveLeftSideFolders(const String& folder);
