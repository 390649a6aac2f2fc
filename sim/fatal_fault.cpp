#include "sim/fatal_fault.h"

#include <windows.h>

void ActOnFatalFault(const PlayerFault& fault) {
    if (fault.exit) TerminateProcess(GetCurrentProcess(), SIM_EXIT_CODE);
    while (fault.hang) Sleep(INFINITE);
}
