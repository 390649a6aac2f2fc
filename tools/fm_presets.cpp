/*
 * Moves the presets between memory and a local file, and converts tuning words to and from
 * frequencies in 10 kHz units. Records pass as raw bytes, so the tuning bytes stay in the player's
 * order; the conversions work on the word that Tuning and SetTuning join or split.
 */
#include "tools/fm_presets.h"

#include <windows.h>

#include <string.h>

#include "core/local_files.h"

void DefaultFmPresets(FmPreset* presets) {
    for (int i = 0; i < FM_PRESET_COUNT; ++i) {
        memset(&presets[i], 0, sizeof(FmPreset));
        wsprintfA(presets[i].name, "Channel %02d", i + 1);
        presets[i].SetTuning(FM_DEFAULT_TUNING);
    }
}

bool LoadFmPresets(const char* path, FmPreset* presets) {
    HANDLE file = LocalOpen(String(path), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_TEMPORARY);
    if (file == INVALID_HANDLE_VALUE) return false;
    // A short file leaves the record at which it ends zeroed rather than at
    // its default: the editor has always shown it as an empty 10.70 MHz preset.
    for (int i = 0; i < FM_PRESET_COUNT; ++i) {
        memset(&presets[i], 0, sizeof(FmPreset));
        DWORD read = 0;
        // Records after the one where reading stops are not touched and keep the caller's
        // defaults.
        if (!ReadFile(file, &presets[i], sizeof(FmPreset), &read, nullptr) || read == 0) break;
    }
    CloseHandle(file);
    return true;
}

bool SaveFmPresets(const char* path, const FmPreset* presets) {
    HANDLE file = LocalOpen(String(path), GENERIC_WRITE, FILE_SHARE_WRITE, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool written = true;
    for (int i = 0; i < FM_PRESET_COUNT; ++i) {
        DWORD done = 0;
        if (!WriteFile(file, &presets[i], sizeof(FmPreset), &done, nullptr) || done != sizeof(FmPreset))
            written = false;
    }
    if (!CloseHandle(file)) written = false;
    return written;
}

unsigned TuningToFrequency(unsigned short tuning) { return FM_FREQ_STEP * tuning + FM_FREQ_BASE; }

// Clamping comes before the subtraction, which would wrap below the base. The division rounds down
// to a 50 kHz step: 9999 gives (9999 - 1070) / 5 = 1785, which reads back as 9995.
unsigned short FrequencyToTuning(unsigned frequency) {
    if (frequency < FM_FREQ_MIN) frequency = FM_FREQ_MIN;
    if (frequency > FM_FREQ_MAX) frequency = FM_FREQ_MAX;
    return static_cast<unsigned short>((frequency - FM_FREQ_BASE) / FM_FREQ_STEP);
}
