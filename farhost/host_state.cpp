/*
 * Holds the one Host object and finds its open panels by handle; an unknown handle gives null.
 */
#include "farhost/host_state.h"

#include "farhost/plugin_driver.h"

HostState Host;

PluginPanel* HostState::PanelOf(HANDLE handle) {
    for (auto& panel : panels)
        if (panel->handle == handle) return panel.get();
    return nullptr;
}

std::string HostState::ThreadNote() const { return OnMainThread() ? "" : " thread=other"; }
