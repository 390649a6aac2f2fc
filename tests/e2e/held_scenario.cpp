/*
 * Stops the host in the middle of a scenario by means of two named events: the script signals the
 * first and waits for the second, and the test makes its change in between. The scenario given to
 * PlayHeld must therefore contain the lines from Hold.
 */
#include "held_scenario.h"

#include <fstream>

std::string HeldScenarioTest::Hold(int progress) {
    std::string at = progress > 0 ? " at progress " + std::to_string(progress) : "";
    return "signal " + unique + "-held" + at + "\nwait " + unique + "-go" + at + "\n";
}

HostRun HeldScenarioTest::PlayHeld(const std::string& scenario, const std::function<void()>& change) {
    Store();
    SetEnvironmentVariableA("PATH", (BinFolder() + "..\\sim;C:\\windows\\system32;C:\\windows").c_str());
    HANDLE held = CreateEventA(nullptr, TRUE, FALSE, (unique + "-held").c_str());
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, (unique + "-go").c_str());
    PROCESS_INFORMATION host = Start("scenario", scenario, HostOptions());
    // The process handle is waited on as well, so a host that ends before its hold fails the test
    // at once and not after 60 seconds.
    HANDLE waits[2] = {held, host.hProcess};
    if (host.hProcess && WaitForMultipleObjects(2, waits, FALSE, 60000) == WAIT_OBJECT_0)
        change();
    else
        ADD_FAILURE() << "the scenario never reached its hold";
    // Set on failure too, or a host that is still waiting could not go on.
    SetEvent(go);
    HostRun run = Finish("scenario", host);
    run.far3 = Far3Host();
    CloseHandle(held);
    CloseHandle(go);
    return run;
}

void HeldScenarioTest::AppendToPlayer(const std::string& line) {
    // A device command holds the player's lock until it has ended.
    HANDLE busy = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "MPIO_BUSY");
    if (busy) {
        DWORD waited = WaitForSingleObject(busy, 10000);
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
            ReleaseMutex(busy);
        else
            ADD_FAILURE() << "the held device command did not end";
        CloseHandle(busy);
    }
    std::ofstream(playerFolder + "\\player.txt", std::ios::binary | std::ios::app) << line << "\n";
}
