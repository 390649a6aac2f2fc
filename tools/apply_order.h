// Puts one memory in a wanted order on the player.
#pragma once

class DevicePanel;
class MemoryFiles;

// Sends the fewest moves (files on a longest run already in order stay),
// shows the progress box and stops at Esc between two moves; then re-reads
// the listing once, whatever happened, and tells of a file the player did
// not put where it was sent. wanted: indexes into files. False when the
// listing shows other files than files: nothing was sent, and the order is
// to be planned again from the listing.
bool ApplyOrder(DevicePanel* panel, int memory, const MemoryFiles& files, const int* wanted);
