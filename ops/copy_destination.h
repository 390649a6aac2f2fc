// The local folder a copy from the player goes to, from what the user typed
// into the copy dialog, read as the host's own copy reads it.
#pragma once

#include "core/string.h"

// The folder typed, as a full path: an empty field keeps the proposed
// folder; a relative path ("sub", "..\x", ".", "\x") is taken from the
// proposed folder, not from the process's current one. False when there
// is no folder to go to (nothing typed and nothing proposed, or a path too
// long), with the system's error left.
bool ResolveDestination(const char* proposed, const char* typed, String& folder);

// Makes the folder with the folders above it that are missing; false, with
// the system's error left, when it is a file or cannot be made.
bool MakeDestination(const String& folder);

// Tells why the copy goes nowhere, before anything is fetched.
void ShowDestinationRefused(const String& folder, DWORD error, int titleId);
