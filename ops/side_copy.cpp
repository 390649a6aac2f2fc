#include "ops/side_copy.h"

#include "core/local_files.h"
#include "device/device_panel.h"
#include "ops/get_files.h"
#include "ops/put_files.h"
#include "ops/side_folder.h"

SideCopy::~SideCopy() {
    if (!made || kept) return;
    if (path.Length() > 0) LocalDelete(path);
    LocalRemoveFolder(folder);
}

// Named unlike the folders a download makes aside, which may be cleared
// away: this one may hold the only copy of a file.
bool SideCopy::MakeFolder() {
    String parent = LocalTempFolder();
    if (parent.Length() == 0) return false;
    made = MakeNumberedFolder(parent, "mpio-old-", "", folder);
    return made;
}

// Its steps show progress of their own: they are no part of the put's totals.
template <class Step>
static bool OnItsOwn(DevicePanel* panel, unsigned size, Step step) {
    TransferProgress saved = panel->Progress;
    panel->Progress.TotalSize = size;
    panel->Progress.Begin();
    bool done = step();
    panel->Progress.Restore(saved);
    return done;
}

bool SideCopy::Fetch(DeviceEntry* entry) {
    if (!made && !MakeFolder()) {
        entry->Panel->LastFailure = LocalFailure(CAUSE_CANNOT_WRITE, GetLastError());
        return false;
    }
    name = entry->Name;
    size = entry->Size;
    memory = entry->Memory;
    path = JoinPath(folder, name);
    return OnItsOwn(entry->Panel, size, [&] { return Download(*entry, folder, name, LOCAL_UNKNOWN); });
}

bool SideCopy::StoreBack(DeviceEntry* entry) const {
    return OnItsOwn(entry->Panel, size, [&] { return Upload(*entry, path, size, memory); });
}
