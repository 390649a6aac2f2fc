// Moving files of one memory up and down in the player's playing order.
#include "core/format.h"
#include "device/connection.h"
#include "device/device_panel.h"
#include "host/host_services.h"
#include "host/messages.h"
#include "ui/menu_builder.h"

enum { KEY_CTRL_UP = 0x10026, KEY_CTRL_DOWN = 0x10028 };
enum { BREAK_UP = 0, BREAK_DOWN = 1 };

// The k-th entry of the memory, or none.
static DeviceEntry* FileOfMemory(const DevicePanel* panel, int memory, int line) {
    for (int i = 0; i < panel->Entries.count; ++i) {
        DeviceEntry* entry = panel->Entries.At(i);
        if (entry->Memory == memory && line-- == 0) return entry;
    }
    return nullptr;
}

static int CountOfMemory(const DevicePanel* panel, int memory) {
    int count = 0;
    for (int i = 0; i < panel->Entries.count; ++i)
        if (panel->Entries.At(i)->Memory == memory) ++count;
    return count;
}

// The line of the file under the cursor, found through its entry, so that a
// panel sorted another way still starts on the right file; -1 for none.
static int CursorLine(DevicePanel* panel, int memory) {
    PanelInfo info = {};
    if (!HostServices.Control(panel, FCTL_GETPANELINFO, &info) || info.CurrentItem < 0 ||
        info.CurrentItem >= info.ItemsNumber)
        return -1;
    const DeviceEntry* current = panel->EntryOfItem(info.PanelItems[info.CurrentItem]);
    if (!current) return -1;
    for (int line = 0;; ++line) {
        const DeviceEntry* entry = FileOfMemory(panel, memory, line);
        if (!entry) return -1;
        if (entry == current) return line;
    }
}

void DevicePanel::ChangePlayingOrder(int memory) {
    char title[256];
    FormatText(title, sizeof title, "%s %s %s", GetMsg(MChangeOrder), GetMsg(MOrderOf),
               GetMsg(memory == 1 ? MExternalMemory : MInternalMemory));
    if (!EnsureDevice()) return;
    int selected = CursorLine(this, memory);
    for (;;) {
        int count = CountOfMemory(this, memory);
        MenuBuilder menu(title, 0, "ChangeOrder");
        for (int line = 0; line < count; ++line)
            menu.AddItem(FileOfMemory(this, memory, line)->Name.Data(), line == selected, 0);
        menu.bottom = GetMsg(MOrderBottom);
        menu.SetBreakKeys(KEY_CTRL_UP, KEY_CTRL_DOWN, 0);
        int line = menu.Show();
        if (line < 0) return;
        if (menu.breakCode == BREAK_UP) {
            if (line > 0) {
                Device->SetFilePosition(memory, FileOfMemory(this, memory, line)->FileNumber, line - 1);
                selected = line - 1;
            } else {
                selected = line;
            }
        } else if (menu.breakCode == BREAK_DOWN) {
            if (line < count - 1) {
                Device->SetFilePosition(memory, FileOfMemory(this, memory, line)->FileNumber, line + 2);
                selected = line + 1;
            } else {
                selected = line;
            }
        } else {
            return;
        }
        ReadListing();
    }
}
