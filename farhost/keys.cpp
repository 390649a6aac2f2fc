/*
 * Turns a key name from a script into a KeyChord, and a chord into the console's modifier bits.
 * ParseKeyName strips the modifiers off the front, then ParseBaseKey reads the key that is left.
 * The modifiers must be known first, because the character of a letter depends on them. The name
 * is rebuilt in one spelling, so ctrl+esc becomes Ctrl+Esc.
 */
#include "farhost/keys.h"

#include <windows.h>

#include "farhost/text_util.h"
#include "far1/far_api.h"

namespace {

struct NamedKey {
    const char* name;
    int virtualKey;
    char character;
};

const NamedKey NAMED_KEYS[] = {
    {"Enter", VK_RETURN, '\r'},  {"Esc", VK_ESCAPE, 27},   {"Tab", VK_TAB, '\t'},
    {"Space", VK_SPACE, ' '},    {"BS", VK_BACK, 8},       {"Ins", VK_INSERT, 0},
    {"Del", VK_DELETE, 0},       {"Home", VK_HOME, 0},     {"End", VK_END, 0},
    {"PgUp", VK_PRIOR, 0},       {"PgDn", VK_NEXT, 0},     {"Up", VK_UP, 0},
    {"Down", VK_DOWN, 0},        {"Left", VK_LEFT, 0},     {"Right", VK_RIGHT, 0},
};

bool ParseBaseKey(const std::string& text, KeyChord& key) {
    for (const NamedKey& named : NAMED_KEYS) {
        if (SameTextIgnoringCase(text, named.name)) {
            key.virtualKey = named.virtualKey;
            key.character = named.character;
            key.name += named.name;
            return true;
        }
    }
    if (text.size() == 1 && isalnum((unsigned char)text[0])) {
        char upper = (char)toupper((unsigned char)text[0]);
        key.virtualKey = upper;  // digits and letters are their own key codes
        key.character = (key.controlState & PKF_SHIFT) ? upper : (char)tolower(upper);
        // Ctrl with a letter types a control character, counted from A as 1: Ctrl+R gives 'R' -
        // 'A' + 1 = 18. Digits are left as they are.
        if (key.controlState & PKF_CONTROL && isalpha((unsigned char)upper))
            key.character = (char)(upper - 'A' + 1);
        key.name += upper;
        return true;
    }
    if (text.size() >= 2 && (text[0] == 'F' || text[0] == 'f')) {
        int number = atoi(text.c_str() + 1);
        // The digit test refuses F1x, which atoi alone would read as 1; f12 gives VK_F1 + 11.
        if (number >= 1 && number <= 24 && text.find_first_not_of("0123456789", 1) == std::string::npos) {
            key.virtualKey = VK_F1 + number - 1;
            key.name += Format("F%d", number);
            return true;
        }
    }
    return false;
}

}  // namespace

bool ParseKeyName(const std::string& text, KeyChord& key) {
    key = KeyChord();
    size_t start = 0;
    for (;;) {
        size_t plus = text.find('+', start);
        // A plus at the very end is no separator: "Ctrl+" goes whole to ParseBaseKey, which
        // refuses it.
        if (plus == std::string::npos || plus == text.size() - 1) break;
        std::string modifier = text.substr(start, plus - start);
        if (SameTextIgnoringCase(modifier, "Ctrl")) {
            key.controlState |= PKF_CONTROL;
            key.name += "Ctrl+";
        } else if (SameTextIgnoringCase(modifier, "Alt")) {
            key.controlState |= PKF_ALT;
            key.name += "Alt+";
        } else if (SameTextIgnoringCase(modifier, "Shift")) {
            key.controlState |= PKF_SHIFT;
            key.name += "Shift+";
        } else {
            return false;
        }
        start = plus + 1;
    }
    return ParseBaseKey(text.substr(start), key);
}

unsigned long ConsoleControlKeyState(const KeyChord& key) {
    unsigned long state = 0;
    // A chord does not say which side is meant, so Ctrl and Alt are reported as the left keys.
    if (key.controlState & PKF_CONTROL) state |= LEFT_CTRL_PRESSED;
    if (key.controlState & PKF_ALT) state |= LEFT_ALT_PRESSED;
    if (key.controlState & PKF_SHIFT) state |= SHIFT_PRESSED;
    return state;
}
