// The simulated player as records: what player.txt describes. The simulated
// device library, the tests and the tools all read and write this shape.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

struct PlayerFile {
    unsigned number = 0;  // 16-bit file number, unique within its memory
    std::string name;     // ANSI bytes 1..255, at most 1035 of them
    unsigned date = 0;    // FAT packed date
    unsigned time = 0;    // FAT packed time
    uint32_t size = 0;
};

struct PlayerMemory {
    uint32_t capacity = 0;
    bool absent = false;  // a card slot without a card
    bool hasFree = false;
    uint32_t freeOverride = 0;
    std::vector<PlayerFile> files;  // in playing order

    int IndexOf(unsigned number) const;
    // capacity minus the sizes (never below 0), or the override.
    uint32_t FreeBytes() const;
    // max + 1, or the lowest unused number when that would not fit in 16 bits;
    // 0 when every number is taken.
    unsigned NewFileNumber() const;
    // Takes the file out of the order and puts it in front of the file that
    // stood at place position before the move; past the end puts it last.
    bool Place(unsigned number, int position);
    bool Remove(unsigned number);
};

// FAULT_ANY stands for the four transfers; a move, a rename, a find or a
// find-next fault is named alone.
enum FaultCommand {
    FAULT_DOWNLOAD, FAULT_UPLOAD, FAULT_ERASE, FAULT_FORMAT, FAULT_ANY, FAULT_MOVE, FAULT_RENAME, FAULT_FIND, FAULT_FIND_NEXT
};

// The next command of that kind fails once it has moved afterBytes bytes
// (at its end when it has fewer); with unplug the player is gone afterwards.
// With truncate (downloads and uploads only) it stops there but reports
// success: a short copy. With front or unstored (uploads only) it stops
// there and reports success too, but stores what came first in the order,
// or stores nothing. For FAULT_MOVE and FAULT_RENAME, afterBytes counts the
// calls let through before the refused one, for FAULT_FIND the find-firsts,
// for FAULT_FIND_NEXT the find-nexts.
// With exit the library ends its process where the fault fires, as one that
// crashes; with hang the call never returns, deaf to Abort.
struct PlayerFault {
    FaultCommand command = FAULT_ANY;
    uint32_t afterBytes = 0;
    bool unplug = false;
    bool truncate = false;
    bool front = false;
    bool unstored = false;
    bool exit = false;
    bool hang = false;

    // The command stops at afterBytes but reports success.
    bool Succeeds() const { return truncate || front || unstored; }
};

const int PLAYER_NAME_LIMIT = 1035;
const uint32_t PLAYER_DEFAULT_CHUNK = 32768;

struct Player {
    std::string name = "MPIO";
    uint32_t speed = 0;  // bytes per second, 0 unlimited
    uint32_t chunk = PLAYER_DEFAULT_CHUNK;
    unsigned connectFailures = 0;
    unsigned connectDelayMs = 0;
    unsigned notifyDelayMs = 0;  // how long SetNotifyWindow takes
    unsigned closingMs = 0;      // how long a transfer takes after its last byte, deaf to Abort
    bool unplugged = false;
    // While unplugged, each connect counts this down; the one that brings it
    // to 0 finds the player plugged in again. 0: it stays out.
    unsigned replug = 0;
    unsigned positionCalls = 0;  // SetFilePosition calls the player answered
    std::vector<PlayerFault> faults;
    PlayerMemory memories[2];

    // The first fault aimed at command (or at any); -1 when none.
    int FaultFor(FaultCommand command) const;
    // Counts one call against the first fault of command (FAULT_MOVE,
    // FAULT_RENAME, FAULT_FIND_NEXT); true when that fault fires now and the call is to be
    // refused; fired then holds the fault.
    bool TakeCountedFault(FaultCommand command, PlayerFault* fired = nullptr);
    // The memory 0 or 1 when it is there; null for another number or no card.
    const PlayerMemory* Present(int memory) const;
};
