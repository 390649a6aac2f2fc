// Aborts of the running command, read off their own pipe by a thread of
// their own: the main thread is inside the library meanwhile.
#pragma once

#include <windows.h>

struct UsbCtrl;

// Starts the thread on the abort pipe, which sets seen at every abort;
// false when it cannot start.
bool StartAbortService(HANDLE aborts, HANDLE seen);

// Brackets one command of the given number on the main thread: false when
// its abort came first, and the command is then not run.
bool BeginCommand(DWORD sequence, UsbCtrl* device);
void EndCommand();
