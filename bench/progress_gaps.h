// Where the time of a many-file copy goes, read from the host's record: the
// progress boxes of each file (told apart by the box's first name line) and
// the stretches between one file's last box and the next file's first, where
// no transfer is drawn.
#pragma once

#include <string>

struct ProgressGaps {
    int files = 0;       // files with at least one progress box
    long betweenMs = 0;  // summed over the stretches between two files
};

ProgressGaps ReadProgressGaps(const std::string& transcript);
