/*
 * Translates keys between the host's form and the shared code's, in both directions through one
 * modifier table.
 */
#include "far1/keys.h"

#include "far1/far_api.h"
#include "host/host.h"

static const struct {
    unsigned host;
    int shared;
} Modifiers[] = {{PKF_CONTROL, KEY_CTRL}, {PKF_ALT, KEY_ALT}, {PKF_SHIFT, KEY_SHIFT}};

static const int VIRTUAL_KEY_BITS = 0xFFFF;

int CoreKey(int key, unsigned controlState) {
    if (key & ~VIRTUAL_KEY_BITS) return 0;
    int result = key;
    for (const auto& modifier : Modifiers) {
        if (controlState & modifier.host) result |= modifier.shared;
        // Known bits are removed as they are translated; anything left at the end, such as
        // PKF_PREPROCESS, rejects the key.
        controlState &= ~modifier.host;
    }
    return controlState == 0 ? result : 0;
}

int HostKey(int coreKey) {
    int result = coreKey & VIRTUAL_KEY_BITS;
    // Ctrl with code 0x41 gives 0x00010041.
    for (const auto& modifier : Modifiers)
        if (coreKey & modifier.shared) result |= static_cast<int>(modifier.host << 16);
    return result;
}
