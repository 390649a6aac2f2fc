// The files of the plugin's device access, as messages name them.
#pragma once

// The player maker's device library.
extern const char DeviceLibraryFile[];
// The program that loads the library for a 64-bit plugin, beside the
// plugin's DLL.
extern const char DeviceProcessFile[];
