/*
 * Draws whole players, valid and malformed alike, from one generator seeded in the constructor.
 * Make draws the player's name, then fills memory 0 and memory 1 in turn; for each file Fill draws
 * a number, name, size, date and time. The helpers share that generator, so adding, dropping or
 * moving a draw changes what an old seed produces from there on.
 */
#include "random_player.h"

#include <windows.h>

#include <ctype.h>
#include <stdlib.h>

#include <set>

namespace {

const char* const SystemNames[] = {"config.dat", "fmconfig.dat", "font.fon"};
const char* const DeviceNames[] = {"CON", "nul", "Aux", "PRN", "com1", "LPT9", "CONIN$", "conout$"};
const char PathBytes[] = ".\\/:*?\"<>| %&";

const uint32_t USUAL_SEED = 0x4D50494F;

// Base 0 lets strtoul take decimal, 0x hex or leading-zero octal, so "010" means 8. A value too
// long for the buffer counts as unset, but text that is no number gives 0, not the usual value.
uint32_t Environment(const char* name, uint32_t usual) {
    char text[32];
    DWORD length = GetEnvironmentVariableA(name, text, sizeof text);
    return length == 0 || length >= sizeof text ? usual : static_cast<uint32_t>(strtoul(text, nullptr, 0));
}

}  // namespace

uint32_t FuzzSeed() { return Environment("MPIO_FUZZ_SEED", USUAL_SEED); }

int FuzzPlayers(int usual) { return static_cast<int>(Environment("MPIO_FUZZ_PLAYERS", usual)); }

// A zero limit returns 0 without a division by zero and without advancing the generator.
uint32_t RandomPlayer::Below(uint32_t limit) { return limit ? random() % limit : 0; }

std::string RandomPlayer::Bytes(size_t count) {
    std::string bytes;
    for (size_t i = 0; i < count; ++i) bytes += static_cast<char>(1 + Below(255));
    return bytes;
}

std::string RandomPlayer::CaseFlipped(std::string name) {
    // Bit 0x20 separates the ASCII cases: 'A' (0x41) becomes 'a' (0x61). The cast keeps bytes
    // above 127 from reaching isalpha as negative values.
    for (char& c : name)
        if (isalpha(static_cast<unsigned char>(c)) && OneIn(2)) c ^= 0x20;
    return name;
}

std::string RandomPlayer::Name(const Player& player) {
    switch (Below(10)) {
    case 0:
        return "track" + std::to_string(Below(1000)) + ".mp3";
    case 1:
        return Bytes(1 + Below(40));
    case 2: {
        const size_t edges[] = {0, 1, 255, 259, 260, 1035};
        return Bytes(OneIn(2) ? edges[Below(6)] : Below(1036));
    }
    case 3:
        return CaseFlipped(SystemNames[Below(3)]) + (OneIn(4) ? ".bak" : "");
    case 4:
        // Memory 0 is filled first, so a file of memory 1 can repeat a name from either memory.
        for (int memory = 0; memory < 2; ++memory) {
            const std::vector<PlayerFile>& files = player.memories[memory].files;
            if (!files.empty() && OneIn(2)) return CaseFlipped(files[Below(files.size())].name);
        }
        return "song.mp3";
    case 5: {
        std::string name;
        for (size_t length = 1 + Below(12); name.size() < length;)
            name += OneIn(2) ? PathBytes[Below(sizeof PathBytes - 1)] : static_cast<char>('a' + Below(26));
        return name;
    }
    case 6: {
        std::string name;
        for (size_t length = 1 + Below(20); name.size() < length;) name += static_cast<char>(128 + Below(128));
        return name;
    }
    case 7:
        return DeviceNames[Below(8)] + std::string(OneIn(2) ? ".mp3" : "");
    default:
        return "fmconfig.dat";
    }
}

uint32_t RandomPlayer::Size() {
    switch (Below(8)) {
    case 0:
        return 0;
    case 1:
        return 0xFFFFFFFFu - Below(1000);
    case 2:
        // Straddles the signed 32-bit limit: 0x7FFFFE0C to 0x800001F3.
        return 0x80000000u - 500 + Below(1000);
    case 3:
        return static_cast<uint32_t>(random());
    default:
        return Below(100000);
    }
}

// Half of them no calendar time: month 0 or 13 to 15, day 0 or past the
// month's end, hour 24 to 31, minute 60 to 63, second 60 or 62.
unsigned RandomPlayer::Date() {
    // Packed as FAT does, year from 1980, month, day: 1 January 1980 is 1 << 5 | 1 = 33. Stopping
    // at day 28 suits every month.
    return OneIn(2) ? Below(0x10000) : (Below(128) << 9 | (1 + Below(12)) << 5 | (1 + Below(28)));
}

unsigned RandomPlayer::Time() {
    // FAT counts seconds in twos, so Below(30) reaches 58.
    return OneIn(2) ? Below(0x10000) : (Below(24) << 11 | Below(60) << 5 | Below(30));
}

void RandomPlayer::Fill(Player& player, int memory, int maxFiles) {
    PlayerMemory& store = player.memories[memory];
    const uint32_t capacities[] = {0, 1 << 20, 8u << 20, 0x7FFFFFFF};
    store.capacity = OneIn(2) ? capacities[Below(4)] : Below(0x80000000u);
    store.hasFree = OneIn(5);
    store.freeOverride = Below(0x80000000u);
    store.absent = memory == 1 && OneIn(3);
    std::set<unsigned> numbers;
    for (int count = static_cast<int>(Below(maxFiles + 1)); count > 0; --count) {
        PlayerFile file;
        // Redraws until the number is new within this memory; the other memory may reuse it.
        do file.number = Below(0x10000);
        while (!numbers.insert(file.number).second);
        file.name = Name(player);
        // The match is exact, so a case-flipped preset name gets an ordinary size.
        file.size = file.name == "fmconfig.dat" ? PresetLength() : Size();
        file.date = Date();
        file.time = Time();
        store.files.push_back(file);
    }
}

Player RandomPlayer::Make(int maxFiles) {
    Player player;
    player.name = Bytes(Below(300));
    Fill(player, 0, maxFiles);
    Fill(player, 1, maxFiles);
    return player;
}

uint32_t RandomPlayer::PresetLength() {
    const uint32_t lengths[] = {0, 17, 18, 359, 360, 361, 100000};
    return OneIn(2) ? lengths[Below(7)] : Below(800);
}
