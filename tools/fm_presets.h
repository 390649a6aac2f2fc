// The player's FM preset file "fmconfig.dat": 20 records of 18 bytes, no
// header, the same in memory as on disk.
#pragma once

enum {
    FM_PRESET_COUNT = 20,
    FM_PRESET_SIZE = 18,
    FM_NAME_SIZE = 16,
    FM_FREQ_BASE = 1070,  // 10 kHz units: tuning word 0 is 10.70 MHz
    FM_FREQ_STEP = 5,     // one tuning step is 50 kHz
    FM_FREQ_MIN = 8750,
    FM_FREQ_MAX = 10800,
    FM_DEFAULT_TUNING = 0x0600,  // 87.50 MHz
};

struct FmPreset {
    // ANSI; a name of exactly FM_NAME_SIZE characters has no terminator.
    char name[FM_NAME_SIZE];
    // The tuning word is big-endian on the player.
    unsigned char tuningHigh;
    unsigned char tuningLow;

    unsigned short Tuning() const { return static_cast<unsigned short>(tuningHigh << 8 | tuningLow); }
    void SetTuning(unsigned short tuning) {
        tuningHigh = static_cast<unsigned char>(tuning >> 8);
        tuningLow = static_cast<unsigned char>(tuning);
    }
};

static_assert(sizeof(FmPreset) == FM_PRESET_SIZE, "a preset is copied to and from the file as it is");

void DefaultFmPresets(FmPreset* presets);
// Reads the file over presets, which hold the defaults beforehand. False
// when the file could not be opened (the presets are then untouched).
bool LoadFmPresets(const char* path, FmPreset* presets);
// Creates or replaces the file. False when it could not be created or not
// every record was written, so that nothing is sent to the player.
bool SaveFmPresets(const char* path, const FmPreset* presets);

unsigned TuningToFrequency(unsigned short tuning);
unsigned short FrequencyToTuning(unsigned frequency);
