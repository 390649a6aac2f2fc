// The progress box and console title of a running device step, drawn on the
// monitor thread from the library's progress messages.
#pragma once

#include "device/transfer_progress.h"

// Counts the bytes of progress messages taken together (one by default)
// and redraws the box and the console title once.
void DrawProgress(TransferProgress& progress, unsigned bytes, unsigned messages = 1);
// The same at a given tick count.
void DrawProgressAt(TransferProgress& progress, unsigned bytes, unsigned messages, DWORD tick);
// Sets the console title to the figure drawn last, if a change is still
// held back: the operation may end or stop at a question now.
void BringTitleUpToDate(TransferProgress& progress);
