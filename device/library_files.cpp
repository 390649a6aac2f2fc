/*
 * Gives the device library and the device process one spelling each.
 */
#include "device/library_files.h"

const char DeviceLibraryFile[] = "usbctrl.dll";
const char DeviceProcessFile[] = "mpio_device.exe";
