// player.txt: the simulated player as lines a person can read and write.
// The format is described in sim/README.md.
#pragma once

#include <string>

#include "sim/player.h"

// False with "line N: why" in error when the text is not a description.
bool ParsePlayer(const std::string& text, Player& player, std::string& error);
std::string FormatPlayer(const Player& player);

// A text in double quotes; quote, backslash and bytes outside 0x20..0x7E
// as escapes, so any name survives the round trip.
std::string QuoteText(const std::string& text);
