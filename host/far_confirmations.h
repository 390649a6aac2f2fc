// FAR's own Confirmations settings, which the plugin's overwrite and delete
// questions follow as FAR's copy and delete do.
#pragma once

#include <windows.h>

// Whether FAR asks for the confirmation (an FCS_* bit). A host that cannot
// tell, being older than the command that reports them, asks.
bool FarConfirms(DWORD confirmation);
