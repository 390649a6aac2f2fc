// Counts the progress boxes (buttonless messages) of the operation under way
// and plays the triggers queued for them: a key written into the console
// input, or a named event signalled or waited for. Progress boxes come from
// the plugin's own threads as well, so everything here is locked.
#pragma once

#include <mutex>
#include <vector>

#include "farhost/script.h"

const unsigned long TRIGGER_WAIT_LIMIT = 60000;

class ProgressWatch {
public:
    // Queued by a script line for the next operation.
    void Arm(const ProgressTrigger& trigger);
    void BeginOperation();
    // One more progress box is drawn: its number.
    int NextBox();
    // Plays the triggers due at that box (after the box is recorded).
    void RunTriggers(int box);
    // Records the triggers that never fired; false if there were any.
    bool EndOperation();

private:
    void Fire(const ProgressTrigger& trigger);

    std::mutex lock;
    int count = 0;
    std::vector<ProgressTrigger> armed;
    std::vector<ProgressTrigger> active;
};

// Writes the key into the console's input as a press (down and up) or as a
// release only. False, with the error recorded, without a console.
bool WriteConsoleKey(const KeyChord& key, bool press);
