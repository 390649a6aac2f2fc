/*
 * Sorts bottom-up by merging: runs of one index are merged into runs of two, then four, until one
 * run covers the array. Each pass reads one array and writes the other, and then the two change
 * roles.
 */
#include "core/index_sort.h"

#include "core/mem.h"

// Merges the runs [from, middle) and [middle, to) of source into target;
// on equal keys the left run goes first.
static void MergeRuns(const int* source, int* target, int from, int middle, int to, IndexCompare compare,
                      const void* context) {
    int left = from, right = middle;
    for (int out = from; out < to; ++out) {
        // The bounds are tested before compare, so an exhausted run is never read.
        bool takeLeft = right >= to || (left < middle && compare(source[left], source[right], context) <= 0);
        target[out] = takeLeft ? source[left++] : source[right++];
    }
}

bool SortIndexes(int* indexes, int count, IndexCompare compare, const void* context) {
    if (count < 2) return true;
    int* work = static_cast<int*>(MemAlloc(count * sizeof(int)));
    if (!work) return false;
    int* source = indexes;
    int* target = work;
    for (int width = 1; width < count; width *= 2) {
        for (int from = 0; from < count; from += 2 * width) {
            // The last runs may be short or missing: with 5 indexes and width 1, the pair at 4 has
            // an empty right run and is just copied.
            int middle = from + width < count ? from + width : count;
            int to = from + 2 * width < count ? from + 2 * width : count;
            MergeRuns(source, target, from, middle, to, compare, context);
        }
        int* swap = source;
        source = target;
        target = swap;
    }
    // After an odd number of passes the result lies in work: 5 indexes take three passes, widths
    // 1, 2 and 4.
    if (source != indexes)
        for (int i = 0; i < count; ++i) indexes[i] = source[i];
    MemFree(work);
    return true;
}
