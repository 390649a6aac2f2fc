// The file names a playlist lists: .m3u and .m3u8 (one entry a line, "#"
// lines skipped) and .pls ("FileN=" entries, by N). Every entry is reduced
// to its file-name part, since the player has no folders.
#pragma once

#include <windows.h>

#include "core/arrays.h"
#include "core/name_key.h"

enum PlaylistFormat { PLAYLIST_M3U, PLAYLIST_M3U8, PLAYLIST_PLS };

// The format a file name's extension says (case-blind); -1 for none.
int PlaylistFormatOf(const char* fileName);

struct PlaylistEntry {
    WCHAR* name;  // the file-name part as the playlist spells it, terminated
    int length;
    NameKey key;

    PlaylistEntry() : name(nullptr), length(0) {}
    ~PlaylistEntry() { MemFree(name); }
    PlaylistEntry(const PlaylistEntry&) = delete;
    PlaylistEntry& operator=(const PlaylistEntry&) = delete;
};

// Appends the entries of text to entries, in playing order. Text is UTF-8
// after a byte-order mark and in .m3u8, else in ansiCodePage. A "file:" URL
// counts as its path; other URLs (streams) name no file and are left out.
// False when the heap refused a block.
bool ReadPlaylistEntries(const char* text, int length, int format, UINT ansiCodePage,
                         PtrArray<PlaylistEntry>& entries);
