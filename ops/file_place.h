// A file's place in its memory's playing order, told by the file behind it,
// so that it stays right however many files before it go or come; and the
// step that puts a stored file there.
#pragma once

#include <windows.h>

#include "ops/failure_question.h"

struct FilePlace {
    int memory;
    int follower;  // the number of the file behind the place; -1: the end
};

// The place of the file of that number as the player lists it now; the end
// when it is the last file, or not there.
FilePlace PlaceOf(int memory, WORD number);
// The place in front of the file that stands at index now; the end past the
// last file.
FilePlace PlaceAt(int memory, int index);
// Moves the file of that number to place unless it stands there already,
// and reads the order back: true when it stands there. A follower that is
// gone counts as the end.
bool MoveToPlace(WORD number, const FilePlace& place);

// The step that puts a stored file at place, with the failure box and its
// Retry while the player does not; nothing to do for a file of the other
// memory.
StepOutcome KeepAtPlace(FailureQuestion& failures, const DeviceEntry& stored, const FilePlace& place);
