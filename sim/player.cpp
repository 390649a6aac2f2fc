/*
 * Works on the in-memory player: the files of each memory in playing order, and the list of faults
 * waiting to fire. Files are found by number with a linear search, and an index holds only until
 * the next move or removal. The functions change just the records; saving them is up to the
 * caller.
 */
#include "sim/player.h"

#include <algorithm>

int PlayerMemory::IndexOf(unsigned number) const {
    for (size_t i = 0; i < files.size(); ++i)
        if (files[i].number == number) return static_cast<int>(i);
    return -1;
}

uint32_t PlayerMemory::FreeBytes() const {
    if (hasFree) return freeOverride;
    // Summed in 64 bits, as several 32-bit sizes together can pass 32 bits.
    uint64_t used = 0;
    for (const PlayerFile& file : files) used += file.size;
    return used >= capacity ? 0 : static_cast<uint32_t>(capacity - used);
}

unsigned PlayerMemory::NewFileNumber() const {
    unsigned highest = 0;
    for (const PlayerFile& file : files) highest = std::max(highest, file.number);
    // Files 3 and 7 give 8. Once 65535 is in use, the lowest gap from 1 up is taken instead, so 0
    // never names a new file.
    if (highest < 0xFFFF) return highest + 1;
    std::vector<bool> used(0x10000);
    for (const PlayerFile& file : files) used[file.number] = true;
    for (unsigned number = 1; number <= 0xFFFF; ++number)
        if (!used[number]) return number;
    return 0;
}

bool PlayerMemory::Place(unsigned number, int position) {
    int from = IndexOf(number);
    if (from < 0) return false;
    int count = static_cast<int>(files.size());
    // In A B C D, moving A to position 2 gives to = 2, lowered to 1 because A leaves from in
    // front: B A C D, with A before the old third file.
    int to = position < 0 ? 0 : std::min(position, count);
    // Places count from before the move; once the file is out, those behind
    // it have moved up by one.
    if (to > from) --to;
    PlayerFile moved = files[from];
    files.erase(files.begin() + from);
    files.insert(files.begin() + to, moved);
    return true;
}

bool PlayerMemory::Remove(unsigned number) {
    int index = IndexOf(number);
    if (index < 0) return false;
    files.erase(files.begin() + index);
    return true;
}

int Player::FaultFor(FaultCommand command) const {
    // FAULT_ANY covers only the commands declared before it in the enum, so the order there
    // matters.
    for (size_t i = 0; i < faults.size(); ++i)
        if (faults[i].command == command || (faults[i].command == FAULT_ANY && command < FAULT_ANY))
            return static_cast<int>(i);
    return -1;
}

bool Player::TakeCountedFault(FaultCommand command, PlayerFault* fired) {
    int fault = FaultFor(command);
    if (fault < 0) return false;
    // Here afterBytes counts calls: with 2, two calls pass and the third fires. The fault is then
    // erased, so it fires once.
    if (faults[fault].afterBytes > 0) {
        --faults[fault].afterBytes;
        return false;
    }
    if (faults[fault].unplug) unplugged = true;
    if (fired) *fired = faults[fault];
    faults.erase(faults.begin() + fault);
    return true;
}

const PlayerMemory* Player::Present(int memory) const {
    if (memory != 0 && memory != 1) return nullptr;
    return memories[memory].absent ? nullptr : &memories[memory];
}
