// The player folder's description kept in memory between the library's
// calls, so that a call on a player of many files does not read and parse
// all of them again. It is read again whenever player.txt may have changed,
// so a test may still edit the file by hand between calls.
#pragma once

#include <memory>
#include <string>

#include "sim/player.h"

// Shared by the calls that read it; a call that changes the player changes
// a copy and writes that.
typedef std::shared_ptr<const Player> PlayerSnapshot;

// The description in folder as it is on disk now; null, with the reason in
// error, when there is none or it does not parse.
PlayerSnapshot KeptPlayer(const std::string& folder, std::string& error);
// Writes the description (renamed over the old one) and keeps it.
bool WriteKeptPlayer(const std::string& folder, const Player& player);
