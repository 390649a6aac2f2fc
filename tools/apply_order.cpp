#include "tools/apply_order.h"

#include "core/format.h"
#include "core/mem.h"
#include "device/connection.h"
#include "device/device_job.h"
#include "device/device_panel.h"
#include "host/host_services.h"
#include "host/messages.h"
#include "ops/player_names.h"
#include "tools/memory_files.h"
#include "tools/order_moves.h"
#include "ui/message_builder.h"
#include "ui/progress_bar.h"

enum { BAR_CELLS = 40 };

namespace {

// The box is drawn when the percentage moves, so a long arrangement costs
// at most a hundred drawings.
class MoveProgress {
public:
    MoveProgress(const MemoryFiles& files, int total)
        : files(files), total(total), drawnPercent(-1), glyphs(ReadBarGlyphs()) {}

    void Show(const OrderMove& move, int index) {
        int percent = index * 100 / total;
        if (percent == drawnPercent) return;
        drawnPercent = percent;
        char bar[BAR_CELLS + 1];
        FillBar(bar, BAR_CELLS, index * BAR_CELLS / total, glyphs);
        const MemoryFile* file = files.Find(move.file);
        MessageBuilder box(FMSG_LEFTALIGN, nullptr);
        box.AddLine(MChangeOrder);
        box.AddFormatted(GetMsg(MArrangeMoving), index + 1, total);
        box.AddLine(PlayerDisplayName(file ? file->name : String()).Data());
        box.AddLine(bar);
        box.Show();
    }

private:
    const MemoryFiles& files;
    int total;
    int drawnPercent;
    BarGlyphs glyphs;
};

// The moves sent before Esc stopped them: all, or fewer.
int SendMoves(int memory, const MemoryFiles& files, const OrderMove* moves, int count) {
    MoveProgress progress(files, count);
    for (int k = 0; k < count; ++k) {
        progress.Show(moves[k], k);
        if (EscPressed()) return k;
        Device->SetFilePosition(memory, moves[k].file, moves[k].place);
    }
    return count;
}

void ShowMisplaced(const MemoryFiles& files, const OrderMove& first, int others) {
    const MemoryFile* file = files.Find(first.file);
    char line[MAX_PATH], more[MAX_PATH];
    FormatText(line, sizeof line, GetMsg(MMoveFailed), PlayerDisplayName(file ? file->name : String()).Data());
    FormatText(more, sizeof more, GetMsg(MMoveFailedMore), others);
    MessageBuilder box(0, "ChangeOrder");
    box.AddLine(MChangeOrder);
    box.AddLine(line);
    if (others > 0) box.AddLine(more);
    box.ShowLines(FMSG_WARNING | FMSG_MB_OK, -1);
}

// The library's result of a move is not looked at: the order read back
// tells which files did not land where they were sent.
void CheckMoves(DevicePanel* panel, int memory, const MemoryFiles& files, const OrderMove* moves, int sent) {
    MemoryFiles after(panel, memory);
    int* actual = after.Numbers();
    int* misplaced = static_cast<int*>(MemAlloc((sent + 1) * sizeof(int)));
    int found = actual && misplaced ? MisplacedMoves(actual, after.Count(), moves, sent, misplaced) : 0;
    if (found > 0) ShowMisplaced(files, moves[misplaced[0]], found - 1);
    MemFree(actual);
    MemFree(misplaced);
}

}  // namespace

void ApplyOrder(DevicePanel* panel, int memory, const MemoryFiles& files, const int* wanted) {
    int count = files.Count();
    int* current = files.Numbers();
    int* wantedNumbers = static_cast<int*>(MemAlloc((count + 1) * sizeof(int)));
    OrderMove* moves = static_cast<OrderMove*>(MemAlloc((count + 1) * sizeof(OrderMove)));
    int planned = -1;
    if (current && wantedNumbers && moves) {
        for (int k = 0; k < count; ++k) wantedNumbers[k] = files.At(wanted[k]).number;
        planned = PlanMoves(current, wantedNumbers, count, moves);
    }
    int sent = planned > 0 && EnsureDevice() ? SendMoves(memory, files, moves, planned) : 0;
    panel->ReadListing();
    if (sent > 0) CheckMoves(panel, memory, files, moves, sent);
    MemFree(current);
    MemFree(wantedNumbers);
    MemFree(moves);
}
