// Local names that the system's code page cannot hold. The player keeps its
// names in that code page only, so a copy onto it refuses such a name
// before it stores anything: never a stand-in character in a stored name.
// The folders around a file may have any name: the player stores none.
#pragma once

#include "core/string.h"

struct PutStep;
class PutSteps;

// Tells of the name, exactly as the host shows it, under the operation's title.
void ShowNameNotHeld(int titleId, const String& name);
// True when the name of a file to be stored cannot be held; tells of the
// first such file unless silent.
bool RefuseUnheldNames(const PutSteps& steps, int titleId, bool silent);
