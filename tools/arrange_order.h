// The arranging of one memory as a whole: from the files' names and dates,
// or a playlist's text, to the wanted order. No device and no host here.
#pragma once

#include <windows.h>

#include "core/arrays.h"

enum ArrangeKind {
    ARRANGE_BY_NAME,
    ARRANGE_BY_NAME_REVERSED,
    ARRANGE_BY_DATE,
    ARRANGE_BACKWARDS,
    ARRANGE_SHUFFLED,
    ARRANGE_PLAYLIST,
};

struct ArrangeFile {
    const char* name;  // as the player keeps it, in the request's ANSI code page
    int nameLength;
    ULONGLONG time;  // the player's date and time: later is greater
};

struct ArrangeRequest {
    int kind;
    const ArrangeFile* files;  // in the present order
    int count;
    UINT ansiCodePage;  // of the names, and of a playlist without a byte-order mark that is not .m3u8
    unsigned seed;      // of a shuffle
    const char* playlist;
    int playlistLength;
    int playlistFormat;  // PlaylistFormat
    UINT shownCodePage;  // of the unmatched entries' names
};

struct ArrangeResult {
    int* order;          // count indexes into the request's files, in the wanted order
    TextList unmatched;  // each playlist entry that names no file, once

    ArrangeResult() : order(nullptr), unmatched(16) {}
    ~ArrangeResult() { MemFree(order); }
    ArrangeResult(const ArrangeResult&) = delete;
    ArrangeResult& operator=(const ArrangeResult&) = delete;
};

// By name: natural order, case-blind; reversed, the same backwards. By date:
// oldest first, equal dates by name. Equal keys keep their present order.
// Backwards: the present order reversed. Shuffled: a random order other than
// the present one (with two files or more). Playlist: the files it names in
// its order (matched by name, case-blind, each file once), then the others
// in their present order. False when the heap refused a block.
bool ArrangeOrder(const ArrangeRequest& request, ArrangeResult& result);
