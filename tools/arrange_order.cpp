/*
 * Turns a request into a permutation of file indexes in result.order, which starts as the present
 * order 0, 1, 2 and so on. Reversal and shuffling work on the indexes alone. The other kinds first
 * build one key per file name, under the same index as the file, and then either sort the indexes
 * by those keys or let a playlist's entries pick files one after another. The keys live only for
 * the one call; the order and the unmatched names stay in the result.
 */
#include "tools/arrange_order.h"

#include "core/index_sort.h"
#include "core/name_key.h"
#include "tools/playlist_entries.h"

namespace {

struct SortContext {
    const ArrangeRequest* request;
    const NameKey* keys;
};

int ByName(int a, int b, const void* context) {
    const SortContext& sort = *static_cast<const SortContext*>(context);
    return CompareNatural(sort.keys[a], sort.keys[b]);
}

// Negation leaves 0 as 0, so equal names remain ties here too.
int ByNameReversed(int a, int b, const void* context) { return -ByName(a, b, context); }

int ByDate(int a, int b, const void* context) {
    const SortContext& sort = *static_cast<const SortContext*>(context);
    // The times are compared, not subtracted, because a 64-bit unsigned difference would not fit
    // the int result.
    ULONGLONG ta = sort.request->files[a].time, tb = sort.request->files[b].time;
    if (ta != tb) return ta < tb ? -1 : 1;
    return ByName(a, b, context);
}

// The files' names as keys, in a new array of count.
NameKey* MakeKeys(const ArrangeRequest& request) {
    NameKey* keys = new NameKey[request.count ? request.count : 1];
    if (!keys) return nullptr;
    for (int i = 0; i < request.count; ++i) {
        if (!keys[i].Set(request.files[i].name, request.files[i].nameLength, request.ansiCodePage)) {
            delete[] keys;
            return nullptr;
        }
    }
    return keys;
}

bool SortByKeys(const ArrangeRequest& request, int* order, const NameKey* keys) {
    SortContext context = {&request, keys};
    IndexCompare compare = request.kind == ARRANGE_BY_DATE            ? ByDate
                           : request.kind == ARRANGE_BY_NAME_REVERSED ? ByNameReversed
                                                                      : ByName;
    return SortIndexes(order, request.count, compare, &context);
}

// A xorshift step: a state of 0 would stay 0 for good, so the caller must start with another
// value.
unsigned NextRandom(unsigned& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

bool IsPresentOrder(const int* order, int count) {
    for (int i = 0; i < count; ++i)
        if (order[i] != i) return false;
    return true;
}

// Swaps each position from the last down with a random one at or before it, and starts another
// round while the result is still the present order. With two files, j = 1 leaves 0, 1 and forces
// a new round, while j = 0 gives 1, 0. Fewer than two files have just one order, so the count test
// keeps the loop from running forever.
void Shuffle(int* order, int count, unsigned seed) {
    unsigned state = seed ? seed : 0x9E3779B9u;
    do {
        for (int i = count - 1; i > 0; --i) {
            int j = static_cast<int>(NextRandom(state) % static_cast<unsigned>(i + 1));
            int swap = order[i];
            order[i] = order[j];
            order[j] = swap;
        }
    } while (count > 1 && IsPresentOrder(order, count));
}

// The name in the shown code page, added to list.
bool AddConverted(TextList& list, const WCHAR* name, int length, UINT codePage) {
    int size = WideCharToMultiByte(codePage, 0, name, length, nullptr, 0, nullptr, nullptr);
    char* text = static_cast<char*>(MemAlloc(size > 0 ? size + 1 : 1));
    if (!text) return false;
    if (size > 0) WideCharToMultiByte(codePage, 0, name, length, text, size, nullptr, nullptr);
    list.Add(text);
    MemFree(text);
    return list.count > 0 && list.At(list.count - 1);
}

int FindFile(const NameKey* keys, const bool* placed, int count, const NameKey& key, bool wantPlaced) {
    for (int i = 0; i < count; ++i)
        if (placed[i] == wantPlaced && SameKey(keys[i], key)) return i;
    return -1;
}

// Whether an entry before index matched no file either, and was named then.
bool NamedBefore(const PtrArray<PlaylistEntry>& entries, const bool* missing, int index) {
    for (int i = 0; i < index; ++i)
        if (missing[i] && SameKey(entries.At(i)->key, entries.At(index)->key)) return true;
    return false;
}

// A second entry of a file already placed changes nothing.
bool PlaceEntries(const ArrangeRequest& request, const NameKey* keys, const PtrArray<PlaylistEntry>& entries,
                  bool* placed, bool* missing, ArrangeResult& result, int& filled) {
    for (int e = 0; e < entries.count; ++e) {
        const PlaylistEntry& entry = *entries.At(e);
        // Unplaced files are tried first, so files with equal keys are taken in turn. With keys x,
        // y, x, three entries x give files 0 and 2, and the third finds only placed ones and is
        // skipped.
        int file = FindFile(keys, placed, request.count, entry.key, false);
        if (file >= 0) {
            placed[file] = true;
            result.order[filled++] = file;
            continue;
        }
        if (FindFile(keys, placed, request.count, entry.key, true) >= 0) continue;
        missing[e] = true;
        if (!NamedBefore(entries, missing, e) &&
            !AddConverted(result.unmatched, entry.name, entry.length, request.shownCodePage))
            return false;
    }
    return true;
}

bool FollowPlaylist(const ArrangeRequest& request, const NameKey* keys, ArrangeResult& result) {
    PtrArray<PlaylistEntry> entries(64);
    if (!ReadPlaylistEntries(request.playlist, request.playlistLength, request.playlistFormat, request.ansiCodePage,
                             entries))
        return false;
    bool* placed = static_cast<bool*>(MemAlloc(request.count + 1));
    bool* missing = static_cast<bool*>(MemAlloc(entries.count + 1));
    int filled = 0;
    bool done = placed && missing && PlaceEntries(request, keys, entries, placed, missing, result, filled);
    // The flags let each index in exactly once, so filled ends at request.count: with 0 and 2 of
    // three files placed, 1 is added last.
    for (int i = 0; done && i < request.count; ++i)
        if (!placed[i]) result.order[filled++] = i;
    MemFree(placed);
    MemFree(missing);
    return done;
}

}  // namespace

bool ArrangeOrder(const ArrangeRequest& request, ArrangeResult& result) {
    // A result can be used again: the earlier order and names go first. On false the order may be
    // null or partly overwritten, with an index in it twice, so it is not to be read.
    MemFree(result.order);
    result.unmatched.RemoveAll();
    result.order = static_cast<int*>(MemAlloc((request.count + 1) * sizeof(int)));
    if (!result.order) return false;
    for (int i = 0; i < request.count; ++i) result.order[i] = i;
    if (request.kind == ARRANGE_BACKWARDS) {
        for (int i = 0; i < request.count; ++i) result.order[i] = request.count - 1 - i;
        return true;
    }
    if (request.kind == ARRANGE_SHUFFLED) {
        Shuffle(result.order, request.count, request.seed);
        return true;
    }
    NameKey* keys = MakeKeys(request);
    if (!keys) return false;
    bool done = request.kind == ARRANGE_PLAYLIST ? FollowPlaylist(request, keys, result)
                                                 : SortByKeys(request, result.order, keys);
    delete[] keys;
    return done;
}
