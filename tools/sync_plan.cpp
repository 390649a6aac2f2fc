#include "tools/sync_plan.h"

#include "device/device_panel.h"
#include "ops/local_names.h"
#include "ops/overwrite_question.h"
#include "ops/put_sources.h"
#include "tools/name_index.h"

namespace {

// The source's files by the names they are stored under, so that a second
// source of one name is found; a numbered name for Keep both comes from
// the names the plan stores, so that a second run picks the same one.
class StoredNames {
public:
    explicit StoredNames(int count) : index(count) {}
    bool Ok() const { return index.Ok(); }
    int Find(const String& name) const { return index.Find(name); }
    void Add(const String& name, int file) { index.Add(name, file); }
    String FreeName(const String& name) const {
        for (int n = 2;; ++n) {
            String numbered = NumberedName(name, n);
            if (Find(numbered) < 0) return numbered;
        }
    }

private:
    NameIndex index;
};

// Asks about a source whose name an earlier one takes; false to leave it
// out. stop: the user cancelled the plan.
bool TakeSecondOfName(SyncPlan& plan, StoredNames& names, OverwriteQuestion& question, SyncFile& file, bool& stop) {
    int earlier = names.Find(file.name);
    if (earlier < 0) return true;
    switch (question.Ask(file.name.Data(), true, FactsOf(*file.step), FactsOf(*plan.files.At(earlier)->step))) {
    case CHOICE_OVERWRITE:
        // The earlier source gives way: its slot keeps the order, with this file.
        plan.files.At(earlier)->step = file.step;
        return false;
    case CHOICE_KEEP_BOTH:
        file.name = names.FreeName(file.name);
        return true;
    case CHOICE_SKIP:
        return false;
    default:
        stop = true;
        return false;
    }
}

// The memory's files by name, the player's own files left out.
bool IndexMemory(const DevicePanel& panel, int memory, NameIndex& index) {
    if (!index.Ok()) return false;
    for (int i = 0; i < panel.Entries.count; ++i) {
        const DeviceEntry* entry = panel.Entries.At(i);
        if (entry->Memory == memory && !IsPlayerSystemFile(entry->Name)) index.Add(entry->Name, i);
    }
    return true;
}

void Match(DevicePanel& panel, const NameIndex& onMemory, SyncPlan& plan, bool* matched) {
    for (int i = 0; i < plan.files.count; ++i) {
        SyncFile& file = *plan.files.At(i);
        int at = onMemory.Find(file.name);
        file.onPlayer = at >= 0 ? panel.Entries.At(at) : nullptr;
        file.there = file.onPlayer && file.onPlayer->Size == file.step->size;
        if (at >= 0) matched[at] = true;
        if (file.there) {
            ++plan.there;
            continue;
        }
        ++plan.copies;
        plan.copyBytes += file.step->size;
        if (file.onPlayer) plan.replacedBytes += file.onPlayer->Size;
    }
    for (int i = 0; i < panel.Entries.count; ++i) {
        DeviceEntry* entry = panel.Entries.At(i);
        if (matched[i] || entry->Memory != plan.memory || IsPlayerSystemFile(entry->Name)) continue;
        plan.onlyOnPlayer.Add(entry);
        plan.onlyBytes += entry->Size;
    }
}

}  // namespace

bool MakeSyncPlan(DevicePanel& panel, int memory, const PutSteps& steps, int itemCount, SyncPlan& plan) {
    plan.memory = memory;
    plan.freeBytes = static_cast<unsigned>(memory == 1 ? panel.ExternalFree : panel.InternalFree);
    plan.sourceLeftOut = steps.AnyLeft(itemCount);
    StoredNames names(steps.files);
    OverwriteQuestion question(0);
    if (!names.Ok()) return false;
    bool stop = false;
    for (int i = 0; i < steps.steps.count && !stop; ++i) {
        const PutStep* step = steps.steps.At(i);
        if (step->folder || IsPlayerSystemFile(String(NamePart(step->name.Data())))) continue;
        SyncFile* file = new SyncFile();
        if (!file) return false;
        file->step = step;
        file->name = NamePart(step->name.Data());
        if (!TakeSecondOfName(plan, names, question, *file, stop)) {
            delete file;
            continue;
        }
        int before = plan.files.count;
        plan.files.Add(file);
        if (plan.files.count == before) {
            delete file;
            return false;
        }
        names.Add(file->name, before);
    }
    if (stop) return false;
    NameIndex onMemory(panel.Entries.count);
    bool* matched = static_cast<bool*>(MemAlloc(panel.Entries.count + 1));
    bool indexed = matched && IndexMemory(panel, memory, onMemory);
    if (indexed) Match(panel, onMemory, plan, matched);
    MemFree(matched);
    return indexed;
}
