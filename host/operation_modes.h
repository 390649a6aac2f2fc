// The modes in which a host calls a file operation, in the shared code's
// terms, and the one mapping from a host's own bits to them: each host
// layer hands over its raw value and its table.
#pragma once

enum : int {
    OP_SILENT = 0x0001,     // no question, no message: the host works on its own
    OP_EDIT = 0x0002,       // the host's editor fetches or saves the file it opened from the panel
    OP_FIND = 0x0004,       // the host's file search
    OP_VIEW = 0x0008,       // the host's viewer
    OP_QUICKVIEW = 0x0010,  // the host's quick view panel
    OP_DESCR = 0x0020,      // the host's file descriptions
    OP_TOPLEVEL = 0x0040,   // the host works on the panel's top level
};

// The host's own operations, which it runs with its own display: the plugin
// draws no progress, changes no title, asks nothing and never reads a key.
constexpr int OP_QUIET = OP_SILENT | OP_FIND | OP_VIEW | OP_QUICKVIEW;

struct OperationModePair {
    unsigned long long host;
    int shared;
};

// The shared modes of a host's value; bits the table does not name are dropped.
int SharedOperationMode(unsigned long long hostMode, const OperationModePair* pairs, int count);

template <int N>
int SharedOperationMode(unsigned long long hostMode, const OperationModePair (&pairs)[N]) {
    return SharedOperationMode(hostMode, pairs, N);
}
