// One put's store of a single file, with every guarantee of a copy onto the
// player (the readable source, the checked size, the safe replace keeping
// the old copy's place, Retry / Skip / Cancel), for whoever stores files one
// by one: the put itself and the sync of a folder.
#pragma once

#include "ops/failure_question.h"
#include "ops/names_on_player.h"
#include "ops/put_sources.h"

// What a put carries from file to file.
struct PutCall {
    DevicePanel* panel;
    FailureQuestion& failures;
    NamesOnPlayer& names;
    int move;
    // The memory every file goes to; -1: each file's by the free space,
    // preferred first where it has room.
    int memory;
    int preferred = 0;
};

// Stores the step's file, in place of existing when that is not null.
// declined: the user chose not to replace the player's file.
StepOutcome PutOne(PutCall& call, const PutStep& step, DeviceEntry* existing, bool& declined);
