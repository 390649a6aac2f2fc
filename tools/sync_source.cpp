#include "tools/sync_source.h"

#include "core/local_files.h"
#include "host/host.h"
#include "host/messages.h"
#include "ui/message_builder.h"

static void TellNotLocal() {
    MessageBuilder box(BOX_KIND_SYNC_NOT_LOCAL, BOX_WARNING, "Sync");
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, MSyncTitle, MSyncNotLocal, -1);
}

// The folder as one item, the way a copy of it onto the player is handed
// over: its own attributes, so that a link is never entered.
static bool AddWholeFolder(SyncSource& source) {
    String path(source.folder);
    int length = path.Length();
    // "C:\" stays a root; "C:\Music\" loses its backslash.
    if (length > 3 && (path.Data()[length - 1] == '\\' || path.Data()[length - 1] == '/'))
        path = String(path.Data(), length - 1);
    DWORD attributes = LocalAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    PanelItem* item = new PanelItem();
    if (!item) return false;
    item->name = path;
    item->attributes = attributes;
    source.items.Add(item);
    return source.items.count == 1;
}

bool TakeSyncSource(DevicePanel* panel, SyncSource& source) {
    OtherPanel other;
    if (!CurrentHost->GetOtherPanel(panel, other) || !other.hostFolder || other.folder.Length() == 0) {
        TellNotLocal();
        return false;
    }
    source.folder = other.folder;
    DWORD attributes = LocalAttributes(source.folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        TellNotLocal();
        return false;
    }
    CurrentHost->GetOtherSelection(panel, source.items);
    if (source.items.count > 0) return true;
    if (AddWholeFolder(source)) return true;
    TellNotLocal();
    return false;
}
