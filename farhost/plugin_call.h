// Marks the export being called, so that a crash inside the plugin is
// reported with its name. Calls nest: a service may call back into the
// plugin (FCTL_UPDATEPANEL during GetFiles).
#pragma once

#include "farhost/host_state.h"

class PluginCall {
public:
    explicit PluginCall(const char* name) : outer(Host.currentCall) { Host.currentCall = name; }
    ~PluginCall() { Host.currentCall = outer; }
    PluginCall(const PluginCall&) = delete;
    PluginCall& operator=(const PluginCall&) = delete;

private:
    const char* outer;
};
