// The simulated library's process-wide state: the notify window, the abort
// request, and the player folder named by MPIO_SIM_PLAYER.
#pragma once

#include <windows.h>

#include <string>

#include "sim/kept_description.h"

const UINT PROGRESS_MESSAGE = WM_USER + 10;

void RememberNotifyWindow(HWND window);
// Posts PROGRESS_MESSAGE with the bytes of one chunk, when a window is known.
void NotifyProgress(uint32_t bytes);

void RequestAbort();
// Each command starts with a clear request, so a late abort aimed at the
// previous command does not stop the next one.
void ClearAbort();
bool AbortRequested();

std::string PlayerFolder();
// The description as it is on disk now (kept in memory between calls while
// player.txt is unchanged); null when there is none or it does not parse
// (the reason goes to the debugger output).
PlayerSnapshot ReadPlayer();
// Writes the description and keeps it; a failed write keeps nothing.
bool WritePlayer(const Player& player);
// The player read for a command on memory: SIM_OK, or why not.
int ReadPlayerFor(int memory, PlayerSnapshot& player);
