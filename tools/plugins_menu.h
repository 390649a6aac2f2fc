#pragma once

#include <windows.h>

// The plugins-menu commands; the new panel for the open command, else
// INVALID_HANDLE_VALUE.
HANDLE PluginsMenu();
