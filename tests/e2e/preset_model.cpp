#include "preset_model.h"

#include <stdio.h>

#include <algorithm>

// The defaults, overwritten record by record as far as the file goes (a
// last partial record filled with zero bytes); the record at which reading
// finds nothing is empty.
std::string LoadedPresets(const std::string& file) {
    std::string presets;
    for (int i = 0; i < 20; ++i) {
        char name[17] = {};
        snprintf(name, sizeof name, "Channel %02d", i + 1);
        presets += std::string(name, 16) + "\x06" + std::string(1, '\0');
    }
    for (size_t at = 0; at < 360; at += 18) {
        std::string record = file.substr(std::min(at, file.size()), 18);
        presets.replace(at, 18, record + std::string(18 - record.size(), '\0'));
        if (record.empty()) break;
    }
    return presets;
}

std::string NameField(const std::string& presets, int preset) {
    std::string name = presets.substr(preset * 18, 16);
    return name.substr(0, name.find('\0'));
}

unsigned Frequency(const std::string& presets, int preset) {
    return 5 * (static_cast<unsigned char>(presets[preset * 18 + 16]) << 8 |
                static_cast<unsigned char>(presets[preset * 18 + 17])) + 1070;
}

// The shown names, zero-filled, and the shown frequencies kept to 87.50 to
// 108.00 MHz.
std::string SavedPresets(const std::string& presets) {
    std::string saved;
    for (int preset = 0; preset < 20; ++preset) {
        std::string name = NameField(presets, preset);
        unsigned frequency = std::min(std::max(Frequency(presets, preset), 8750u), 10800u);
        unsigned word = (frequency - 1070) / 5;
        saved += name + std::string(16 - name.size(), '\0') + static_cast<char>(word >> 8) +
                 static_cast<char>(word & 0xFF);
    }
    return saved;
}

// Two columns of ten rows, six items a row after the frame and the header.
int NameItem(int preset) { return 3 + 6 * (preset % 10) + 3 * (preset / 10); }
