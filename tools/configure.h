#pragma once

// The configuration dialog; true when new settings were stored. askHotkey:
// the host takes a hotkey for the disks menu line from the plugin.
bool RunConfigureDialog(bool askHotkey);
