#include "sim/fatal_fault.h"

#include <windows.h>

#include <tlhelp32.h>

// A library that hangs its process, as one caught in a deadlock does: every
// other thread of the process stops too, so nothing in it answers.
static void StopOtherThreads() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId() || entry.th32ThreadID == GetCurrentThreadId()) continue;
        HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID);
        if (!thread) continue;
        SuspendThread(thread);
        CloseHandle(thread);
    }
    CloseHandle(snapshot);
}

void ActOnFatalFault(const PlayerFault& fault) {
    if (fault.exit) TerminateProcess(GetCurrentProcess(), SIM_EXIT_CODE);
    if (!fault.hang) return;
    StopOtherThreads();
    for (;;) Sleep(INFINITE);
}
