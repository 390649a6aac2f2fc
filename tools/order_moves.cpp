#include "tools/order_moves.h"

#include "core/mem.h"
#include "core/index_sort.h"

namespace {

// Where each id stands in an order, found by a binary search over the ids
// sorted.
class PlaceIndex {
public:
    PlaceIndex(const int* order, int count) : order(order), count(count) {
        byId = static_cast<int*>(MemAlloc((count + 1) * sizeof(int)));
        if (!byId) return;
        for (int i = 0; i < count; ++i) byId[i] = i;
        if (!SortIndexes(byId, count, ById, order)) {
            MemFree(byId);
            byId = nullptr;
        }
    }
    ~PlaceIndex() { MemFree(byId); }
    PlaceIndex(const PlaceIndex&) = delete;
    PlaceIndex& operator=(const PlaceIndex&) = delete;

    bool Ok() const { return byId != nullptr; }

    // -1 when the id is not in the order.
    int PlaceOf(int id) const {
        int low = 0, high = count - 1;
        while (low <= high) {
            int middle = low + (high - low) / 2;
            int found = order[byId[middle]];
            if (found == id) return byId[middle];
            if (found < id)
                low = middle + 1;
            else
                high = middle - 1;
        }
        return -1;
    }

private:
    static int ById(int a, int b, const void* context) {
        const int* ids = static_cast<const int*>(context);
        return ids[a] < ids[b] ? -1 : ids[a] > ids[b] ? 1 : 0;
    }

    const int* order;
    int count;
    int* byId;
};

// Marks in kept (by place in wanted) the files of a longest strictly
// increasing run of sequence, the wanted places in the present order.
bool MarkLongestRun(const int* sequence, int count, bool* kept) {
    int* tails = static_cast<int*>(MemAlloc((count + 1) * sizeof(int)));  // index of the run's end, by length - 1
    int* previous = static_cast<int*>(MemAlloc((count + 1) * sizeof(int)));
    if (!tails || !previous) {
        MemFree(tails);
        MemFree(previous);
        return false;
    }
    int length = 0;
    for (int i = 0; i < count; ++i) {
        int low = 0, high = length;
        while (low < high) {
            int middle = (low + high) / 2;
            if (sequence[tails[middle]] < sequence[i])
                low = middle + 1;
            else
                high = middle;
        }
        previous[i] = low > 0 ? tails[low - 1] : -1;
        tails[low] = i;
        if (low == length) ++length;
    }
    for (int i = length > 0 ? tails[length - 1] : -1; i >= 0; i = previous[i]) kept[sequence[i]] = true;
    MemFree(tails);
    MemFree(previous);
    return true;
}

// sequence[i]: the place in wanted of current[i]; false when an id of
// current is not in wanted or comes twice. seen is count cleared flags,
// cleared again on success.
bool WantedSequence(const PlaceIndex& wanted, const int* current, int count, int* sequence, bool* seen) {
    for (int i = 0; i < count; ++i) {
        sequence[i] = wanted.PlaceOf(current[i]);
        if (sequence[i] < 0 || seen[sequence[i]]) return false;
        seen[sequence[i]] = true;
    }
    for (int i = 0; i < count; ++i) seen[i] = false;
    return true;
}

int IndexIn(const int* order, int count, int id) {
    for (int i = 0; i < count; ++i)
        if (order[i] == id) return i;
    return -1;
}

// What the player does: the file out of the order, then in front of the
// file that stood at place before the move.
void Apply(int* order, int from, int place) {
    int moved = order[from];
    int to = place > from ? place - 1 : place;
    for (int i = from; i < to; ++i) order[i] = order[i + 1];
    for (int i = from; i > to; --i) order[i] = order[i - 1];
    order[to] = moved;
}

int SendMoves(const int* current, const int* wanted, int count, const bool* kept, OrderMove* moves) {
    int* order = static_cast<int*>(MemAlloc((count + 1) * sizeof(int)));
    if (!order) return -1;
    for (int i = 0; i < count; ++i) order[i] = current[i];
    int made = 0;
    for (int k = count - 1; k >= 0; --k) {
        if (kept[k]) continue;
        OrderMove& move = moves[made++];
        move.file = wanted[k];
        move.before = k + 1 < count ? wanted[k + 1] : -1;
        move.place = move.before < 0 ? count : IndexIn(order, count, move.before);
        Apply(order, IndexIn(order, count, move.file), move.place);
    }
    MemFree(order);
    return made;
}

}  // namespace

int PlanMoves(const int* current, const int* wanted, int count, OrderMove* moves) {
    PlaceIndex wantedPlaces(wanted, count);
    int* sequence = static_cast<int*>(MemAlloc((count + 1) * sizeof(int)));
    bool* kept = static_cast<bool*>(MemAlloc(count + 1));
    int made = -1;
    if (wantedPlaces.Ok() && sequence && kept && WantedSequence(wantedPlaces, current, count, sequence, kept) &&
        MarkLongestRun(sequence, count, kept))
        made = SendMoves(current, wanted, count, kept, moves);
    MemFree(sequence);
    MemFree(kept);
    return made;
}

int MisplacedMoves(const int* actual, int actualCount, const OrderMove* moves, int done, int* misplaced) {
    PlaceIndex places(actual, actualCount);
    if (!places.Ok()) return -1;
    int found = 0;
    for (int m = 0; m < done; ++m) {
        int at = places.PlaceOf(moves[m].file);
        int follower = moves[m].before < 0 ? actualCount : places.PlaceOf(moves[m].before);
        if (at < 0 || follower < 0) continue;
        if (follower != at + 1) misplaced[found++] = m;
    }
    return found;
}
