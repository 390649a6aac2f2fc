#include "tools/sync_order.h"

#include "core/mem.h"
#include "device/device_entry.h"
#include "tools/memory_files.h"
#include "tools/name_index.h"
#include "tools/sync_plan.h"

namespace {

// Blocks of ints that go together.
struct Blocks {
    int* wanted;
    int* bySource;  // the file at each source place, or -1
    int* kept;
    bool Ok() const { return wanted && bySource && kept; }
    ~Blocks() {
        MemFree(bySource);
        MemFree(kept);
    }
};

}  // namespace

int* SyncedOrder(const MemoryFiles& files, const SyncPlan& plan) {
    int count = files.Count();
    int places = plan.files.count;
    Blocks blocks = {static_cast<int*>(MemAlloc((count + 1) * sizeof(int))),
                     static_cast<int*>(MemAlloc((places + 1) * sizeof(int))),
                     static_cast<int*>(MemAlloc((count + 1) * sizeof(int)))};
    NameIndex source(places);
    if (!blocks.Ok() || !source.Ok()) {
        MemFree(blocks.wanted);
        return nullptr;
    }
    for (int p = 0; p < places; ++p) {
        source.Add(plan.files.At(p)->name, p);
        blocks.bySource[p] = -1;
    }
    int keptCount = 0;
    for (int i = 0; i < count; ++i) {
        const MemoryFile& file = files.At(i);
        if (IsPlayerSystemFile(file.name)) continue;
        int p = source.Find(file.name);
        // A second file of one name is not the source's: it is kept after.
        if (p >= 0 && blocks.bySource[p] < 0)
            blocks.bySource[p] = i;
        else
            blocks.kept[keptCount++] = i;
    }
    // The player's own files hold their slots; the others fill the rest in
    // the wanted sequence.
    int nextSource = 0, nextKept = 0;
    for (int i = 0; i < count; ++i) {
        if (IsPlayerSystemFile(files.At(i).name)) {
            blocks.wanted[i] = i;
            continue;
        }
        while (nextSource < places && blocks.bySource[nextSource] < 0) ++nextSource;
        blocks.wanted[i] = nextSource < places ? blocks.bySource[nextSource++] : blocks.kept[nextKept++];
    }
    return blocks.wanted;
}

bool IsPresentOrder(const int* order, int count) {
    for (int i = 0; i < count; ++i)
        if (order[i] != i) return false;
    return true;
}

bool PlaysInSyncedOrder(const DevicePanel& panel, const SyncPlan& plan) {
    MemoryFiles files(&panel, plan.memory);
    int* wanted = files.Ok() ? SyncedOrder(files, plan) : nullptr;
    bool right = wanted && IsPresentOrder(wanted, files.Count());
    MemFree(wanted);
    return right;
}
