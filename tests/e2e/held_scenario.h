// Scenarios that stop in the middle while the test changes the player, for
// changes a description written beforehand cannot make: a fault that must
// spare the first file of an operation, or a player edited behind the
// plugin's back.
#pragma once

#include <functional>
#include <string>

#include "player_fixture.h"

class HeldScenarioTest : public PlayerTest {
protected:
    // Script lines that hold the host until the test has made its change:
    // at the given progress box of the next operation, or, with 0, at this
    // point of the script.
    std::string Hold(int progress = 0);
    // Plays the scenario; change runs while the host is held.
    HostRun PlayHeld(const std::string& scenario, const std::function<void()>& change);
    // Adds a line to the player's description, e.g. a fault, once no device
    // command runs: the command of a held progress box may still be writing
    // the description.
    void AppendToPlayer(const std::string& line);
};
