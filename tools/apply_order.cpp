#include "tools/apply_order.h"

#include "core/format.h"
#include "core/mem.h"
#include "device/connection.h"
#include "device/device_job.h"
#include "device/device_panel.h"
#include "device/interrupt_question.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/failure_question.h"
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
        char bar[BarBufferSize(BAR_CELLS)];
        FillBar(bar, BAR_CELLS, index * BAR_CELLS / total, glyphs);
        const MemoryFile* file = files.Find(move.file);
        MessageBuilder box(BOX_KIND_ARRANGE_PROGRESS, BOX_LEFTALIGN, nullptr);
        box.AddLine(MChangeOrder);
        box.AddFormatted(GetMsg(MArrangeMoving), index + 1, total);
        box.AddLine(PlayerDisplayName(file ? file->name : String()).Data());
        box.AddLine(bar);
        box.Show();
        CurrentHost->SetProgress(TASKBAR_NORMAL, index, total);
    }

    // The box is drawn again at the next move: a question covered it.
    void Redraw() { drawnPercent = -1; }

private:
    const MemoryFiles& files;
    int total;
    int drawnPercent;
    BarGlyphs glyphs;
};

// The moves sent before Esc stopped them: all, or fewer.
int SendMoves(int memory, const MemoryFiles& files, const OrderMove* moves, int count) {
    bool asks = CurrentHost->Confirms(CONFIRM_INTERRUPT);
    MoveProgress progress(files, count);
    for (int k = 0; k < count; ++k) {
        progress.Show(moves[k], k);
        if (EscPressed()) {
            if (ConfirmInterrupt(asks)) return k;
            progress.Redraw();
        }
        Device->SetFilePosition(memory, moves[k].file, moves[k].place);
    }
    return count;
}

// The library's result of a move is not looked at: the order read back
// tells which files did not land where they were sent. False when one did
// not; failures then names it.
bool CheckMoves(DevicePanel* panel, int memory, const MemoryFiles& files, const OrderMove* moves, int sent,
                FailureQuestion& failures, String& name) {
    MemoryFiles after(panel, memory);
    int* actual = after.Numbers();
    int* misplaced = static_cast<int*>(MemAlloc((sent + 1) * sizeof(int)));
    int found = actual && misplaced ? MisplacedMoves(actual, after.Count(), moves, sent, misplaced) : 0;
    if (found > 0) {
        const MemoryFile* file = files.Find(moves[misplaced[0]].file);
        name = PlayerFileName(file ? file->name : String());
        char more[MAX_PATH];
        FormatText(more, sizeof more, GetMsg(MMoveFailedMore), found - 1);
        failures.detail = found > 1 ? String(more) : String();
        panel->LastFailure = DeviceFailure(false);
    }
    MemFree(actual);
    MemFree(misplaced);
    return found <= 0;
}

// Whether the listing shows the files the order was planned for: the same
// numbers under the same names.
bool SameFiles(const MemoryFiles& present, const MemoryFiles& files) {
    if (present.Count() != files.Count()) return false;
    for (int i = 0; i < present.Count(); ++i) {
        const MemoryFile* planned = files.Find(present.At(i).number);
        if (!planned || !present.At(i).ansiName.Equals(planned->ansiName.Data())) return false;
    }
    return true;
}

// One round: the moves from the order the listing shows now to the wanted
// one, sent until Esc, then the listing read anew, once, whatever happened.
// When the listing shows other files than those planned for, nothing is
// sent and stale is set.
bool SendRound(DevicePanel* panel, int memory, const MemoryFiles& files, const int* wanted, FailureQuestion& failures,
               String& name, bool& stale) {
    int count = files.Count();
    MemoryFiles present(panel, memory);
    stale = present.Ok() && !SameFiles(present, files);
    if (stale) return true;
    int* current = present.Numbers();
    OrderMove* moves = static_cast<OrderMove*>(MemAlloc((count + 1) * sizeof(OrderMove)));
    int planned = current && moves && present.Count() == count ? PlanMoves(current, wanted, count, moves) : -1;
    int sent = planned > 0 ? SendMoves(memory, files, moves, planned) : 0;
    panel->ReadListing();
    bool landed = sent == 0 || panel->PlayerGone || CheckMoves(panel, memory, files, moves, sent, failures, name);
    MemFree(current);
    MemFree(moves);
    return landed;
}

}  // namespace

bool ApplyOrder(DevicePanel* panel, int memory, const MemoryFiles& files, const int* wanted) {
    int count = files.Count();
    int* wantedNumbers = static_cast<int*>(MemAlloc((count + 1) * sizeof(int)));
    bool stale = false;
    if (wantedNumbers && panel->EnsurePlayer()) {
        for (int k = 0; k < count; ++k) wantedNumbers[k] = files.At(wanted[k]).number;
        FailureQuestion failures(panel, BOX_KIND_ORDER_FAILURE, MChangeOrder, false, false);
        String name;
        // A retry plans again from the order the player shows then.
        failures.Run(MFailOrderMove, name,
                     [&] { return SendRound(panel, memory, files, wantedNumbers, failures, name, stale); });
    }
    MemFree(wantedNumbers);
    return !stale;
}
