/*
 * Combines the shared bits of each pair whose host bits overlap the raw value.
 */
#include "host/operation_modes.h"

int SharedOperationMode(unsigned long long hostMode, const OperationModePair* pairs, int count) {
    int mode = 0;
    for (int i = 0; i < count; ++i)
        if (hostMode & pairs[i].host) mode |= pairs[i].shared;
    return mode;
}
