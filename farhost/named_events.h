// Named manual-reset events by which two host processes play a scenario
// against each other. Handles stay open until the host ends, so an event
// signalled before the other side opened it is not lost.
#pragma once

#include <string>

void SignalNamedEvent(const std::string& name);
// False on time-out.
bool WaitNamedEvent(const std::string& name, unsigned long milliseconds);
