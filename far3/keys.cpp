/*
 * Translates keys between the host's input records and the shared code's single int, which holds
 * the virtual key code in its low 16 bits with the modifier flags ORed on. CoreKey reads a key
 * press, HostKey builds a break key.
 */
#include "far3/keys.h"

#include "host/host.h"

namespace {

// Either Ctrl or Alt key counts as that modifier.
const struct {
    DWORD host;
    int shared;
} Modifiers[] = {
    {LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED, KEY_CTRL},
    {LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED, KEY_ALT},
    {SHIFT_PRESSED, KEY_SHIFT},
};

// Lock lights and the extended-key mark say nothing about the key pressed.
const DWORD IGNORED_STATE = NUMLOCK_ON | SCROLLLOCK_ON | CAPSLOCK_ON | ENHANCED_KEY;

const int VIRTUAL_KEY_BITS = 0xFFFF;

}  // namespace

int CoreKey(const INPUT_RECORD& record) {
    if (record.EventType != KEY_EVENT && record.EventType != far3::MACRO_KEY_EVENT) return 0;
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    if (!key.bKeyDown || key.wVirtualKeyCode == 0) return 0;
    DWORD state = key.dwControlKeyState & ~IGNORED_STATE;
    int result = key.wVirtualKeyCode;
    for (const auto& modifier : Modifiers) {
        if (state & modifier.host) result |= modifier.shared;
        // Both sides' bits go once a modifier is handled, so whatever remains in state is a
        // modifier the shared code has no flag for, and the key is then refused with 0.
        state &= ~modifier.host;
    }
    return state == 0 ? result : 0;
}

far3::FarKey HostKey(int coreKey) {
    far3::FarKey key = {static_cast<WORD>(coreKey & VIRTUAL_KEY_BITS), 0};
    if (coreKey & KEY_CTRL) key.ControlKeyState |= LEFT_CTRL_PRESSED;
    if (coreKey & KEY_ALT) key.ControlKeyState |= LEFT_ALT_PRESSED;
    if (coreKey & KEY_SHIFT) key.ControlKeyState |= SHIFT_PRESSED;
    return key;
}
