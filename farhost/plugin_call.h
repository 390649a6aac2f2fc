// Marks the export being called, so that a crash inside the plugin is
// reported with its name. Calls nest: a service may call back into the
// plugin (FCTL_UPDATEPANEL during GetFiles).
#pragma once

#include "farhost/host_state.h"

// Overwrites a block the plugin was only lent, so that a plugin keeping a
// pointer to it fails at once.
inline void Scribble(void* block, size_t size) {
    volatile unsigned char* bytes = (volatile unsigned char*)block;
    for (size_t i = 0; i < size; ++i) bytes[i] = 0xCD;
}

class PluginCall {
public:
    explicit PluginCall(const char* name) : outer(Host.currentCall) { Host.currentCall = name; }
    ~PluginCall() { Host.currentCall = outer; }
    PluginCall(const PluginCall&) = delete;
    PluginCall& operator=(const PluginCall&) = delete;

private:
    const char* outer;
};
