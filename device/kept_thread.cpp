/*
 * Runs tasks one after another on a single lasting thread. Hand stores the task and sets go, the
 * thread runs it and sets done, and WaitDone watches done. The task fields have no lock, so the
 * next Hand must wait until the last task is done.
 */
#include "device/kept_thread.h"

static void CloseEvent(HANDLE& event) {
    if (event) CloseHandle(event);
    event = nullptr;
}

DWORD WINAPI KeptThread::Run(LPVOID parameter) {
    KeptThread& self = *static_cast<KeptThread*>(parameter);
    for (;;) {
        WaitForSingleObject(self.go, INFINITE);
        if (self.ending) return 0;
        self.task(self.argument);
        SetEvent(self.done);
    }
}

bool KeptThread::Start() {
    if (thread) return true;
    go = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    // Made already set, so a wait before the first task returns at once.
    done = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    if (go && done) thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    if (thread) return true;
    CloseEvent(go);
    CloseEvent(done);
    return false;
}

bool KeptThread::Hand(KeptTask handed, void* handedArgument) {
    if (!Start()) return false;
    task = handed;
    argument = handedArgument;
    // Reset before go is set: afterwards, it could wipe out the signal of a task already finished.
    ResetEvent(done);
    SetEvent(go);
    return true;
}

// A wait that fails counts as done, so that no caller waits for ever on a
// thread that cannot be waited for.
bool KeptThread::WaitDone(DWORD ms) const { return !thread || WaitForSingleObject(done, ms) != WAIT_TIMEOUT; }

void KeptThread::End() {
    if (!thread) return;
    ending = true;
    SetEvent(go);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    thread = nullptr;
    ending = false;
    CloseEvent(go);
    CloseEvent(done);
}
