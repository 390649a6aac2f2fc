// Start-up, opening and closing of panels, and shut-down of the plugin, as
// every host has them; each host layer calls these from its own entry points.
#pragma once

class DevicePanel;

// The command-line prefix, without its colon, that opens the player's panel.
#define COMMAND_PREFIX "mpio"

// After the host layer has set CurrentHost.
void StartPlugin();
// Connects to the player and makes its panel; none when that failed.
DevicePanel* OpenDevicePanel();
void ClosePanel(DevicePanel* panel);
void StopPlugin();
