// The object, the connection and the direct calls that change nothing but
// the description.
#include "sim/usbctrl.h"

#include <string.h>

#include <algorithm>

#include "sim/library_call.h"
#include "sim/session.h"
#include "sim/sim_results.h"

static const int CONNECT_NAME_BUFFER = 260;

UsbCtrl::UsbCtrl() {}

UsbCtrl::~UsbCtrl() {}

int UsbCtrl::Connect(char* name) {
    LibraryCall call("Connect");
    Player player;
    if (!name) return SIM_FAILED;
    if (!ReadPlayer(player)) return SIM_NO_PLAYER;
    Sleep(player.connectDelayMs);
    if (player.unplugged) {
        if (player.replug == 0) return SIM_NO_PLAYER;
        player.unplugged = --player.replug > 0;
        WritePlayer(player);
        if (player.unplugged) return SIM_NO_PLAYER;
    }
    if (player.connectFailures > 0) {
        --player.connectFailures;
        WritePlayer(player);
        return SIM_REFUSED_CONNECT;
    }
    size_t length = std::min(player.name.size(), static_cast<size_t>(CONNECT_NAME_BUFFER - 1));
    memcpy(name, player.name.data(), length);
    name[length] = 0;
    return SIM_OK;
}

void UsbCtrl::SetNotifyWindow(HWND window) {
    LibraryCall call("SetNotifyWindow");
    Player player;
    if (ReadPlayer(player)) Sleep(player.notifyDelayMs);
    RememberNotifyWindow(window);
}

void UsbCtrl::Abort() { RequestAbort(); }

void UsbCtrl::GetMemorySizes(int* internalTotal, int* internalFree, int* externalTotal, int* externalFree) {
    LibraryCall call("GetMemorySizes");
    Player player;
    int sizes[4] = {};
    if (ReadPlayer(player) && !player.unplugged) {
        for (int memory = 0; memory < 2; ++memory) {
            if (!player.Present(memory)) continue;
            sizes[memory * 2] = static_cast<int>(player.memories[memory].capacity);
            sizes[memory * 2 + 1] = static_cast<int>(player.memories[memory].FreeBytes());
        }
    }
    int* targets[4] = {internalTotal, internalFree, externalTotal, externalFree};
    for (int i = 0; i < 4; ++i)
        if (targets[i]) *targets[i] = sizes[i];
}

int UsbCtrl::SetFileName(int memory, int fileNumber, const char* ansiName) {
    LibraryCall call("SetFileName");
    Player player;
    int result = ReadPlayerFor(memory, player);
    if (result != SIM_OK) return result;
    PlayerFile* file = player.memories[memory].Find(fileNumber);
    if (!file || !ansiName || !*ansiName || strlen(ansiName) > PLAYER_NAME_LIMIT) return SIM_FAILED;
    file->name = ansiName;
    return WritePlayer(player) ? SIM_OK : SIM_FAILED;
}

void UsbCtrl::SetFilePosition(int memory, int fileNumber, int position) {
    LibraryCall call("SetFilePosition");
    Player player;
    if (ReadPlayerFor(memory, player) != SIM_OK) return;
    ++player.positionCalls;
    if (!player.TakeMoveFault()) player.memories[memory].Place(fileNumber, position);
    WritePlayer(player);
}
