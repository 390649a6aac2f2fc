// The progress box and console title of a running device step, drawn on the
// monitor thread from the library's progress messages.
#pragma once

#include "device/transfer_progress.h"

// Counts the bytes of one progress message and redraws the box and the
// console title.
void DrawProgress(TransferProgress& progress, unsigned bytes);
