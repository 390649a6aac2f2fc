// Key names of the scenario scripts ("Ctrl+R", "Shift+F6", "Esc", "R") as
// the host hands keys to a plugin: a virtual key code and PKF_* flags.
#pragma once

#include <string>

struct KeyChord {
    int virtualKey = 0;
    unsigned controlState = 0;  // PKF_CONTROL | PKF_ALT | PKF_SHIFT
    char character = 0;         // what the console reports as the typed character
    std::string name;
};

bool ParseKeyName(const std::string& text, KeyChord& key);

// The console's modifier bits for the same chord.
unsigned long ConsoleControlKeyState(const KeyChord& key);
