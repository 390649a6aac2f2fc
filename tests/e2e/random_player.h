// Players of random make for the fuzz tests, repeatable from a seed: names of
// random bytes and lengths (among them the player's system files in other
// cases, duplicates, path and device names), sizes up to 4 GB, FAT stamps
// that may be no calendar time, capacities and free space that need not
// agree, a card or none, and presets files of random length.
#pragma once

#include <stdint.h>

#include <random>
#include <string>

#include "sim/player.h"

class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : random(seed) {}

    // At most maxFiles files in each memory.
    Player Make(int maxFiles);
    // count bytes from 1 to 255.
    std::string Bytes(size_t count);
    // The length of a presets file: mostly near its 360 bytes, sometimes
    // far longer.
    uint32_t PresetLength();
    // From 0 to limit - 1.
    uint32_t Below(uint32_t limit);
    bool OneIn(uint32_t n) { return Below(n) == 0; }

private:
    std::string Name(const Player& player);
    std::string CaseFlipped(std::string name);
    uint32_t Size();
    unsigned Date();
    unsigned Time();
    void Fill(Player& player, int memory, int maxFiles);

    std::mt19937 random;
};

// The seed the fuzz tests start from: MPIO_FUZZ_SEED when it is set.
uint32_t FuzzSeed();
// How many players the in-process fuzz test makes: MPIO_FUZZ_PLAYERS when set.
int FuzzPlayers(int usual);
