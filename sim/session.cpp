/*
 * Keeps the notify window and the abort flag for the whole process, and turns the environment
 * variable into the player description. Abort requests and transfers meet only in the flag: one
 * sets it, the other polls it.
 */
#include "sim/session.h"

#include "sim/kept_description.h"
#include "sim/sim_results.h"

static HWND volatile NotifyWindow;
static volatile LONG AbortFlag;

void RememberNotifyWindow(HWND window) { NotifyWindow = window; }

void NotifyProgress(uint32_t bytes) {
    HWND window = NotifyWindow;
    if (window) PostMessageA(window, PROGRESS_MESSAGE, bytes, 0);
}

void RequestAbort() { InterlockedExchange(&AbortFlag, 1); }

void ClearAbort() { InterlockedExchange(&AbortFlag, 0); }

bool AbortRequested() { return AbortFlag != 0; }

std::string PlayerFolder() {
    char folder[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("MPIO_SIM_PLAYER", folder, MAX_PATH);
    // A value that does not fit makes the call return the size it needs, so MAX_PATH or more means
    // folder was not filled.
    return length == 0 || length >= MAX_PATH ? std::string() : std::string(folder, length);
}

PlayerSnapshot ReadPlayer() {
    std::string folder = PlayerFolder();
    std::string error = "MPIO_SIM_PLAYER is not set";
    PlayerSnapshot player;
    if (!folder.empty()) player = KeptPlayer(folder, error);
    if (!player) OutputDebugStringA(("simulated usbctrl.dll: " + error + "\n").c_str());
    return player;
}

bool WritePlayer(const Player& player) { return WriteKeptPlayer(PlayerFolder(), player); }

int ReadPlayerFor(int memory, PlayerSnapshot& player) {
    player = ReadPlayer();
    // player can be non-null on failure; rely on it only after SIM_OK.
    if (!player || player->unplugged) return SIM_NO_PLAYER;
    return player->Present(memory) ? SIM_OK : SIM_NO_CARD;
}
