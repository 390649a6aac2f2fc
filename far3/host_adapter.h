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
// Where the host's language changed since the texts were taken, they are
// taken anew. On the host's thread, while no operation runs.
void FollowHostLanguage();

// The host's item as the shared code takes it.
void ItemFromHost(const far3::PluginPanelItem& from, PanelItem& to);
