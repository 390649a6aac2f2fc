// The test builds' own export: the plugin's heap blocks still allocated,
// which the scripted host reads after the host's exit call to find leaks.
#include <windows.h>

#include "core/mem.h"

extern "C" long WINAPI MpioLiveBlocks() { return LiveBlockCount(); }
