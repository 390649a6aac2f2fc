// The shared code's host interface served by the FAR 3 host's services.
// The plugin's text is UTF-8; the adapter hands the host UTF-16 and takes it
// back at this edge.
#pragma once

#include "far3/far3_api.h"
#include "host/host.h"

// Installs the adapter as CurrentHost; the service table must be copied
// into Far3Services first. The settings live in the host's settings store
// under the plugin's GUID.
void UseFar3Host();
// Frees the message texts taken from the host; at exit.
void ForgetMessages();
// Clears the taskbar button when an operation left progress on it.
void EndTaskbarProgress();

// The host's item as the shared code takes it.
void ItemFromHost(const far3::PluginPanelItem& from, PanelItem& to);
