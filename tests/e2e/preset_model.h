// The FM presets file as the editor is to show and store it, worked out from
// the file's bytes: 20 records of 18 bytes, a 16-byte name and a big-endian
// tuning word of 50 kHz steps above 10.70 MHz.
#pragma once

#include <string>

// The 20 presets (360 bytes) that loading the file gives.
std::string LoadedPresets(const std::string& file);

// The name shown for preset p (from 0): its bytes up to the end mark.
std::string NameField(const std::string& presets, int preset);
// Its frequency in 10 kHz units.
unsigned Frequency(const std::string& presets, int preset);

// What a save without changes stores for presets with ASCII names.
std::string SavedPresets(const std::string& presets);

// The editor's dialog item of preset p's name; its frequency follows it.
int NameItem(int preset);
