// The object, the connection and the direct calls that change nothing but
// the description.
#include "sim/usbctrl.h"

#include <string.h>

#include <algorithm>

#include "sim/fatal_fault.h"
#include "sim/library_call.h"
#include "sim/session.h"
#include "sim/sim_results.h"

// Calls that change the player copy the current description, alter the copy and write it back, so
// the next call sees the change. Connect works through pending replugs and refusals before it
// hands out the name; rename and move first count down a waiting fault. The object itself holds
// nothing.
static const int CONNECT_NAME_BUFFER = 260;

UsbCtrl::UsbCtrl() {}

UsbCtrl::~UsbCtrl() {}

int UsbCtrl::Connect(char* name) {
    LibraryCall call("Connect");
    if (!name) return SIM_FAILED;
    PlayerSnapshot player = ReadPlayer();
    if (!player) return SIM_NO_PLAYER;
    Sleep(player->connectDelayMs);
    if (player->unplugged) {
        if (player->replug == 0) return SIM_NO_PLAYER;
        Player counted = *player;
        // With replug at 2, the first call stores 1 and fails; the second stores 0, clears
        // unplugged and goes on.
        counted.unplugged = --counted.replug > 0;
        WritePlayer(counted);
        if (counted.unplugged) return SIM_NO_PLAYER;
        // The refusal below copies player again; from the old snapshot it would write unplugged
        // back.
        player = ReadPlayer();
        if (!player) return SIM_NO_PLAYER;
    }
    if (player->connectFailures > 0) {
        Player counted = *player;
        --counted.connectFailures;
        WritePlayer(counted);
        return SIM_REFUSED_CONNECT;
    }
    // The caller's buffer must hold 260 bytes: a 300-byte name is cut to 259 plus the terminator.
    size_t length = std::min(player->name.size(), static_cast<size_t>(CONNECT_NAME_BUFFER - 1));
    memcpy(name, player->name.data(), length);
    name[length] = 0;
    return SIM_OK;
}

void UsbCtrl::SetNotifyWindow(HWND window) {
    LibraryCall call("SetNotifyWindow");
    PlayerSnapshot player = ReadPlayer();
    if (player) Sleep(player->notifyDelayMs);
    RememberNotifyWindow(window);
}

// A throttled transfer polls this flag between sleeps of at most 20 ms.
void UsbCtrl::Abort() { RequestAbort(); }

void UsbCtrl::GetMemorySizes(int* internalTotal, int* internalFree, int* externalTotal, int* externalFree) {
    LibraryCall call("GetMemorySizes");
    PlayerSnapshot player = ReadPlayer();
    // Slots are total then free for each memory, so memory 1 fills 2 and 3. An absent memory or
    // player leaves zeros, which are still handed out.
    int sizes[4] = {};
    if (player && !player->unplugged) {
        for (int memory = 0; memory < 2; ++memory) {
            const PlayerMemory* present = player->Present(memory);
            if (!present) continue;
            sizes[memory * 2] = static_cast<int>(present->capacity);
            sizes[memory * 2 + 1] = static_cast<int>(present->FreeBytes());
        }
    }
    int* targets[4] = {internalTotal, internalFree, externalTotal, externalFree};
    for (int i = 0; i < 4; ++i)
        if (targets[i]) *targets[i] = sizes[i];
}

int UsbCtrl::SetFileName(int memory, int fileNumber, const char* ansiName) {
    LibraryCall call("SetFileName");
    PlayerSnapshot player;
    int result = ReadPlayerFor(memory, player);
    if (result != SIM_OK) return result;
    int index = player->memories[memory].IndexOf(fileNumber);
    // Checked before the fault is counted, so a bad argument uses up no count.
    if (index < 0 || !ansiName || !*ansiName || strlen(ansiName) > PLAYER_NAME_LIMIT) return SIM_FAILED;
    Player renamed = *player;
    // A refused rename is written back too: its fault is gone.
    PlayerFault fired;
    if (renamed.TakeCountedFault(FAULT_RENAME, &fired)) {
        bool written = WritePlayer(renamed);
        // Acting on the fault may end the process or hang, so the description without it must be
        // written first.
        ActOnFatalFault(fired);
        return written ? SIM_FAULT : SIM_FAILED;
    }
    renamed.memories[memory].files[index].name = ansiName;
    return WritePlayer(renamed) ? SIM_OK : SIM_FAILED;
}

void UsbCtrl::SetFilePosition(int memory, int fileNumber, int position) {
    LibraryCall call("SetFilePosition");
    PlayerSnapshot player;
    if (ReadPlayerFor(memory, player) != SIM_OK) return;
    // Every call counts, and changes the description, moved or not.
    Player moved = *player;
    ++moved.positionCalls;
    PlayerFault fired;
    bool refused = moved.TakeCountedFault(FAULT_MOVE, &fired);
    if (!refused) moved.memories[memory].Place(fileNumber, position);
    WritePlayer(moved);
    // Comes after the write for the same reason as in SetFileName.
    if (refused) ActOnFatalFault(fired);
}
