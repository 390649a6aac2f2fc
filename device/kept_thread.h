// A thread kept for many tasks, handed one at a time through events: under
// wine a thread made and joined for every file step costs more than a
// small file's whole transfer on a fast player.
#pragma once

#include <windows.h>

typedef void (*KeptTask)(void* argument);

// Zero-filled is "not started", so a static one needs no constructor.
class KeptThread {
public:
    // Starts the thread when none runs and hands it the task; false when no
    // thread could be started, and the task then does not run.
    bool Hand(KeptTask task, void* argument);
    // True once the task handed last has returned (at once when none was
    // handed); waits at most ms.
    bool WaitDone(DWORD ms) const;
    // Ends the thread after the task it runs, and lets its handles go.
    void End();

private:
    bool Start();
    static DWORD WINAPI Run(LPVOID self);

    HANDLE thread;
    HANDLE go;
    HANDLE done;
    KeptTask task;
    void* argument;
    volatile bool ending;
};
