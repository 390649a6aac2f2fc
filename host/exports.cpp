// The functions the host calls. Each is a thin forwarder; nothing throws
// across this boundary (the plugin is built without exceptions).
#include <windows.h>

#include "core/mem.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

extern "C" long WINAPI MpioLiveBlocks() { return LiveBlockCount(); }
