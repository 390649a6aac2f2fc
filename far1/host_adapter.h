// The shared code's host interface served by the 1.70 host's services.
#pragma once

#include "far1/far_api.h"
#include "host/host.h"

// Installs the adapter as CurrentHost; the service table must be copied
// into HostServices first. The settings live under HKEY_CURRENT_USER \ the
// host's RootKey \ "Quorvik".
void UseFar1Host();

// The 1.70 host's items as the shared code takes them, and their selection
// written back.
void ItemFromHost(const PluginPanelItem& from, PanelItem& to);
