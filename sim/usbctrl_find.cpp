// The find walk: the find-first of a memory reads the description and the
// find-nexts walk that snapshot, so a listing of many files reads it once.
#include <string.h>

#include <vector>

#include "sim/fatal_fault.h"
#include "sim/library_call.h"
#include "sim/session.h"
#include "sim/sim_results.h"
#include "sim/usbctrl.h"

// The description of each memory's last find-first: kept, never copied,
// since a call that changes the player writes a new one.
static PlayerSnapshot Snapshots[2];
static size_t Cursors[2];

// At the end the record is left untouched: callers take it as still
// describing the last file.
static int NextRecord(int memory, FindRecord* record) {
    if (!Snapshots[memory]) return SIM_NO_MORE_FILES;
    const std::vector<PlayerFile>& files = Snapshots[memory]->memories[memory].files;
    if (Cursors[memory] >= files.size()) return SIM_NO_MORE_FILES;
    const PlayerFile& file = files[Cursors[memory]++];
    memset(record, 0, sizeof(*record));
    memcpy(record->name, file.name.data(), file.name.size());
    record->time = static_cast<WORD>(file.time);
    record->date = static_cast<WORD>(file.date);
    record->fileNumber = static_cast<WORD>(file.number);
    record->size = file.size;
    return SIM_OK;
}

// A find fault counts find-firsts; the one that fires ends the process or
// hangs. The description is written back only while one waits.
static void TakeFindFault(const Player& player) {
    if (player.FaultFor(FAULT_FIND) < 0) return;
    Player counted = player;
    PlayerFault fired;
    bool fires = counted.TakeCountedFault(FAULT_FIND, &fired);
    WritePlayer(counted);
    if (fires) ActOnFatalFault(fired);
}

static int FindFirst(int memory, FindRecord* record) {
    LibraryCall call(memory == 0 ? "FindFirstInternal" : "FindFirstExternal");
    PlayerSnapshot player;
    Snapshots[memory].reset();
    Cursors[memory] = 0;
    int result = ReadPlayerFor(memory, player);
    if (result != SIM_OK) return result;
    TakeFindFault(*player);
    Snapshots[memory] = player;
    return NextRecord(memory, record);
}

// Only a walk whose description holds a find-next fault reads it again, to
// count the fault down: every other walk stays on its snapshot.
static bool FindNextFaultFires() {
    PlayerSnapshot player = ReadPlayer();
    if (!player || player->FaultFor(FAULT_FIND_NEXT) < 0) return false;
    Player counted = *player;
    bool fires = counted.TakeCountedFault(FAULT_FIND_NEXT);
    WritePlayer(counted);
    return fires;
}

static int FindNext(int memory, FindRecord* record) {
    LibraryCall call(memory == 0 ? "FindNextInternal" : "FindNextExternal");
    if (Snapshots[memory] && Snapshots[memory]->FaultFor(FAULT_FIND_NEXT) >= 0 && FindNextFaultFires()) return SIM_FAULT;
    return NextRecord(memory, record);
}

int UsbCtrl::FindFirstInternal(FindRecord* record) { return FindFirst(0, record); }

int UsbCtrl::FindNextInternal(FindRecord* record) { return FindNext(0, record); }

int UsbCtrl::FindFirstExternal(FindRecord* record) { return FindFirst(1, record); }

int UsbCtrl::FindNextExternal(FindRecord* record) { return FindNext(1, record); }
