// The editor of the player's 20 FM radio presets.
#pragma once

class DevicePanel;

// Result: 1, the key's work done whatever the user chose.
int EditFmPresets(DevicePanel& panel);

// The value of the decimal digits of a frequency field, other characters
// (the point, blanks) skipped.
unsigned ReadDigits(const char* text);
