#include "tools/playing_order.h"

#include "core/format.h"
#include "device/connection.h"
#include "device/device_panel.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/failure_question.h"
#include "ops/player_names.h"
#include "tools/arrange_menu.h"
#include "ui/menu_builder.h"

enum {
    KEY_CTRL_UP = KEY_CTRL | VK_UP,
    KEY_CTRL_DOWN = KEY_CTRL | VK_DOWN,
    KEY_CTRL_HOME = KEY_CTRL | VK_HOME,
    KEY_CTRL_END = KEY_CTRL | VK_END,
    KEY_F2 = VK_F2,
};
enum { BREAK_UP = 0, BREAK_DOWN = 1, BREAK_HOME = 2, BREAK_END = 3, BREAK_ARRANGE = 4 };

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
    PanelItem item;
    if (!CurrentHost->GetCurrentItem(panel, item)) return -1;
    const DeviceEntry* current = panel->EntryOfItem(item);
    if (!current) return -1;
    for (int line = 0;; ++line) {
        const DeviceEntry* entry = FileOfMemory(panel, memory, line);
        if (!entry) return -1;
        if (entry == current) return line;
    }
}

// What a move key does with the file on line: the place SetFilePosition
// gets (counted before the move) and the line the file then stands on;
// false when the file is at that end already.
static bool MoveKeyPlace(int breakCode, int line, int count, int& place, int& target) {
    switch (breakCode) {
    case BREAK_UP:
        place = target = line - 1;
        return line > 0;
    case BREAK_DOWN:
        place = line + 2;
        target = line + 1;
        return line < count - 1;
    case BREAK_HOME:
        place = target = 0;
        return line > 0;
    case BREAK_END:
        place = count;
        target = count - 1;
        return line < count - 1;
    }
    return false;
}

// Sends one move and reads the order back: the library's answer to a move
// is not looked at, so the listing tells whether the file landed there.
static bool SendMove(DevicePanel* panel, int memory, WORD number, int place, int target) {
    Device->SetFilePosition(memory, number, place);
    panel->ReadListing();
    const DeviceEntry* landed = FileOfMemory(panel, memory, target);
    if (!panel->PlayerGone && landed && landed->FileNumber == number) return true;
    StepFailure failure = DeviceFailure(false);
    if (panel->PlayerGone) failure.Cause = CAUSE_STOPPED;
    panel->LastFailure = failure;
    return false;
}

// The new selected line: the moved file's, or the same line when nothing
// moved. The listing is read anew either way.
static int MoveOneFile(DevicePanel* panel, int memory, int line, int breakCode) {
    int place, target;
    if (!MoveKeyPlace(breakCode, line, CountOfMemory(panel, memory), place, target)) {
        panel->ReadListing();
        return line;
    }
    const DeviceEntry* file = FileOfMemory(panel, memory, line);
    WORD number = file->FileNumber;
    FailureQuestion failures(panel, BOX_KIND_ORDER_FAILURE, MChangeOrder, false, false);
    StepOutcome outcome = failures.Run(MFailOrderMove, PlayerFileName(file->Name),
                                       [&] { return SendMove(panel, memory, number, place, target); });
    return outcome == STEP_DONE ? target : line;
}

// The selection follows the highlighted file to its new place.
static int ArrangeFollowingLine(DevicePanel* panel, int memory, int line) {
    const DeviceEntry* highlighted = FileOfMemory(panel, memory, line);
    int number = highlighted ? highlighted->FileNumber : -1;
    ArrangeMemory(panel, memory);
    for (int k = 0; const DeviceEntry* entry = FileOfMemory(panel, memory, k); ++k)
        if (entry->FileNumber == number) return k;
    return line;
}

void ChangePlayingOrder(DevicePanel& panel, int memory) {
    char title[256];
    FormatText(title, sizeof title, "%s %s %s", GetMsg(MChangeOrder), GetMsg(MOrderOf),
               GetMsg(memory == 1 ? MExternalMemory : MInternalMemory));
    if (!panel.EnsurePlayer()) return;
    int selected = CursorLine(&panel, memory);
    for (;;) {
        int count = CountOfMemory(&panel, memory);
        MenuBuilder menu(BOX_KIND_ORDER_MENU, title, 0, "ChangeOrder");
        for (int line = 0; line < count; ++line)
            menu.AddItem(FileOfMemory(&panel, memory, line)->Name.Data(), line == selected, 0);
        menu.bottom = GetMsg(MOrderBottom);
        menu.SetBreakKeys(KEY_CTRL_UP, KEY_CTRL_DOWN, KEY_CTRL_HOME, KEY_CTRL_END, KEY_F2, 0);
        int line = menu.Show();
        if (line < 0 || menu.breakCode < 0) return;
        if (menu.breakCode == BREAK_ARRANGE) {
            // The arrangement reads the listing itself, before and after its moves.
            selected = ArrangeFollowingLine(&panel, memory, line);
            if (panel.PlayerGone) return;
            continue;
        }
        selected = MoveOneFile(&panel, memory, line, menu.breakCode);
        if (panel.PlayerGone) return;
    }
}
