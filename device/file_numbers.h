// The file numbers of one memory at one moment. What an upload stored is
// the file whose number was not there before it, wherever the player put
// it in the order: the files that were there are never taken for it.
#pragma once

#include <windows.h>

#include "device/usb_ctrl.h"

class FileNumbers {
public:
    // The numbers of the memory's files as the player lists them now.
    explicit FileNumbers(int memory);

    bool Has(WORD number) const { return (bits[number >> 3] >> (number & 7)) & 1; }
    // The last file of the memory, in playing order, whose number is not
    // among these; false when there is none.
    bool FindNew(DeviceFindRecord& found) const;

private:
    int memory;
    unsigned char bits[0x10000 / 8];
};
