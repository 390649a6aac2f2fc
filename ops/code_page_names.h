// Local names that the system's code page cannot hold. The player keeps its
// names in that code page only, so a copy onto it refuses such a name
// before it stores anything: never a stand-in character in a stored name.
#pragma once

#include "core/string.h"
#include "host/panel_item.h"

// Tells of the name, as far as the plugin's text holds it, under the
// operation's title.
void ShowNameNotHeld(int titleId, const String& name);
// True when the name of an item cannot be held; tells of the first such
// item unless silent.
bool RefuseUnheldNames(const PanelItem* items, int count, int titleId, bool silent);
