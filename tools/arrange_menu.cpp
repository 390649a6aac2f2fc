#include "tools/arrange_menu.h"

#include "core/format.h"
#include "core/text_form.h"
#include "device/device_panel.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/shorten.h"
#include "tools/apply_order.h"
#include "tools/arrange_order.h"
#include "tools/memory_files.h"
#include "tools/playlist_file.h"
#include "ui/menu_builder.h"
#include "ui/message_builder.h"

enum { MENU_LINE_SAVE = ARRANGE_PLAYLIST + 2, UNMATCHED_SHOWN = 10, UNMATCHED_WIDTH = 60 };

namespace {

// The lines stand in the order of ArrangeKind, then a separator and the
// save line.
int ShowArrangeMenu() {
    static const int lines[] = {MArrangeByName,    MArrangeByNameReversed, MArrangeByDate,
                                MArrangeBackwards, MArrangeShuffled,       MArrangePlaylist};
    MenuBuilder menu(BOX_KIND_ARRANGE_MENU, MArrangeTitle, MENU_WRAPMODE, "ChangeOrder");
    for (int line : lines) menu.AddItem(line, false, 0);
    menu.AddSeparator();
    menu.AddItem(MArrangeSave, false, 0);
    return menu.Show();
}

ArrangeFile* MakeArrangeFiles(const MemoryFiles& files) {
    ArrangeFile* arranged = static_cast<ArrangeFile*>(MemAlloc((files.Count() + 1) * sizeof(ArrangeFile)));
    for (int i = 0; arranged && i < files.Count(); ++i) {
        arranged[i].name = files.At(i).ansiName.Data();
        arranged[i].nameLength = files.At(i).ansiName.Length();
        arranged[i].time = files.At(i).time;
    }
    return arranged;
}

// A new order each time: the clock, and a count for two shuffles within
// one tick.
unsigned ShuffleSeed() {
    static unsigned shuffles;
    return GetTickCount() ^ (++shuffles * 0x9E3779B9u);
}

void ShowUnmatched(const TextList& unmatched) {
    MessageBuilder box(BOX_KIND_UNMATCHED_NAMES, 0, "ChangeOrder");
    box.AddLine(MChangeOrder);
    box.AddFormatted(GetMsg(MPlaylistUnmatched), unmatched.count);
    for (int i = 0; i < unmatched.count && i < UNMATCHED_SHOWN; ++i) {
        char name[MAX_PATH];
        CopyTextCut(name, sizeof name, unmatched.At(i));
        box.AddLine(ShortenName(name, UNMATCHED_WIDTH));
    }
    if (unmatched.count > UNMATCHED_SHOWN) box.AddFormatted(GetMsg(MPlaylistMore), unmatched.count - UNMATCHED_SHOWN);
    box.ShowLines(BOX_BUTTONS_OK, -1);
}

// A wanted order of files; false when the heap refused a block. Unmatched
// playlist entries are named once the order is applied.
bool ArrangeAndApply(DevicePanel* panel, int memory, int kind, const PlaylistFile& playlist, unsigned seed,
                     const MemoryFiles& files, bool& applied) {
    ArrangeFile* arranged = MakeArrangeFiles(files);
    if (!arranged) return false;
    ArrangeRequest request = {kind,           arranged,        files.Count(),   CP_ACP, seed,
                              playlist.bytes, playlist.length, playlist.format, TextCodePage()};
    ArrangeResult result;
    bool planned = ArrangeOrder(request, result);
    applied = planned && ApplyOrder(panel, memory, files, result.order);
    if (applied && result.unmatched.count > 0) ShowUnmatched(result.unmatched);
    MemFree(arranged);
    return planned;
}

// The files as the listing shows them; when they are no longer those
// planned for (a retry found the player changed), planned again.
void Arrange(DevicePanel* panel, int memory, int kind) {
    PlaylistFile playlist;
    if (kind == ARRANGE_PLAYLIST && !ReadOtherPanelPlaylist(panel, playlist)) return;
    unsigned seed = ShuffleSeed();
    for (bool applied = false; !applied && !panel->PlayerGone;) {
        MemoryFiles files(panel, memory);
        if (!files.Ok() || !ArrangeAndApply(panel, memory, kind, playlist, seed, files, applied)) return;
    }
}

}  // namespace

void ArrangeMemory(DevicePanel* panel, int memory) {
    int choice = ShowArrangeMenu();
    if (choice < 0) return;
    // The order menu's listing may be old (another program, a card swapped):
    // the memory is read as it is now.
    panel->ReadListing();
    if (panel->PlayerGone) return;
    if (choice == MENU_LINE_SAVE) {
        MemoryFiles files(panel, memory);
        if (files.Ok()) SaveOrderAsPlaylist(panel, memory, files);
    } else if (choice <= ARRANGE_PLAYLIST) {
        Arrange(panel, memory, choice);
    }
}
