/*
 * Keeps one event handle per name in a map behind a mutex; signal and wait both open the event on
 * first use, so either may come first.
 */
#include "farhost/named_events.h"

#include <windows.h>

#include <map>
#include <mutex>

namespace {

std::mutex lock;
std::map<std::string, HANDLE> events;

HANDLE OpenNamedEvent(const std::string& name) {
    std::lock_guard<std::mutex> guard(lock);
    HANDLE& event = events[name];
    if (!event) event = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    return event;
}

}  // namespace

void SignalNamedEvent(const std::string& name) { SetEvent(OpenNamedEvent(name)); }

bool WaitNamedEvent(const std::string& name, unsigned long milliseconds) {
    return WaitForSingleObject(OpenNamedEvent(name), milliseconds) == WAIT_OBJECT_0;
}
