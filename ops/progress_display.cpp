#include "ops/progress_display.h"

#include "core/format.h"
#include "device/device_panel.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/operation_title.h"
#include "ui/message_builder.h"
#include "ui/progress_bar.h"

enum { BAR_WIDTH = 40, TITLE_EVERY_MS = 250 };
static const unsigned FORMAT_BYTES_PER_MESSAGE = 16384;

static char TitleCache[256];

static int BarCells(ULONGLONG done, ULONGLONG size) {
    if (size == 0) return 0;
    double cells = static_cast<double>(done) * BAR_WIDTH / size;
    return cells > BAR_WIDTH ? BAR_WIDTH : static_cast<int>(cells);
}

static int Percent(ULONGLONG done, ULONGLONG size) {
    if (size == 0) return 0;
    double percent = static_cast<double>(done) * 100 / size;
    return percent > 100 ? 100 : static_cast<int>(percent);
}

// Whole seconds as hours, minutes and seconds; the hours run on past a day.
static void SplitClock(int (&fields)[3], ULONGLONG seconds) {
    fields[0] = static_cast<int>(seconds / 3600);
    fields[1] = static_cast<int>(seconds / 60 % 60);
    fields[2] = static_cast<int>(seconds % 60);
}

static void AddTimeLine(MessageBuilder& box, const TransferFigures& figures) {
    int spent[3], left[3];
    SplitClock(spent, figures.elapsedMs / 1000);
    box.AddSeparator();
    if (!figures.known) {
        box.AddFormatted(GetMsg(MProgressTimesEarly), spent[0], spent[1], spent[2]);
        return;
    }
    // Rounded up: while bytes are still to go, some time is left.
    SplitClock(left, (figures.leftMs + 999) / 1000);
    box.AddFormatted(GetMsg(MProgressTimes), spent[0], spent[1], spent[2], left[0], left[1], left[2],
                     static_cast<int>(figures.bytesPerSecond / 1024));
}

// The box as its lines call it: the copy box, the delete box or the wait box.
static BoxKind ProgressBoxKind(const TransferProgress& progress) {
    switch (progress.Kind) {
    case ProgressDownload:
    case ProgressUpload:
        return BOX_KIND_COPY_PROGRESS;
    case ProgressErase:
        return BOX_KIND_DELETE_PROGRESS;
    default:
        return BOX_KIND_FORMAT_PROGRESS;
    }
}

static void AddNameLines(MessageBuilder& box, const TransferProgress& progress) {
    const char* name = progress.Name ? progress.Name : "";
    switch (progress.Kind) {
    case ProgressDownload:
    case ProgressUpload:
        box.AddLine(progress.Move ? MMoveTitle : MCopyTitle);
        box.AddFormatted("%s %s", GetMsg(progress.Move ? MVerbMove : MVerbCopy), GetMsg(MProgressObject));
        box.AddLine(name);
        box.AddLine(MProgressTo);
        box.AddLine(progress.ToName ? progress.ToName : "");
        break;
    case ProgressErase:
        box.AddLine(MDeleteTitle);
        box.AddFormatted("%s %s", GetMsg(MVerbErase), GetMsg(MProgressObject));
        box.AddLine(name);
        break;
    default:
        box.AddLine(MWaitTitle);
        box.AddLine(name);
        break;
    }
}

static bool HasTotalBar(const TransferProgress& progress) {
    return progress.TotalSize != 0 && progress.TotalSize != progress.FileSize;
}

// The figure the console title and the taskbar show: that of the total bar
// when the box has one, otherwise that of the file bar.
struct ShownFigure {
    ULONGLONG done;
    ULONGLONG size;

    explicit ShownFigure(const TransferProgress& progress)
        : done(HasTotalBar(progress) ? progress.TotalDone : progress.FileDone),
          size(HasTotalBar(progress) ? progress.TotalSize : progress.FileSize) {}
};

// The console title and the taskbar, the one place where the operation's
// figure leaves the box. Setting the title costs more than drawing the box
// under wine, so both change at most four times a second; at once at an
// operation's first drawing and when the operation is complete. Most
// drawings do not move the percentage, and those leave them alone.
static void ShowTotalFigure(TransferProgress& progress, DWORD tick, bool now) {
    ShownFigure figure(progress);
    int percent = Percent(figure.done, figure.size);
    const char* what = progress.Kind == ProgressErase    ? GetMsg(MVerbErase)
                       : progress.Kind == ProgressFormat ? (progress.Name ? progress.Name : "")
                                                         : GetMsg(MVerbCopy);
    char title[sizeof TitleCache];
    FormatText(title, sizeof title, "{%d%%} %s - Far", percent, what);
    if (progress.TitleShown && lstrcmpA(title, TitleCache) == 0) return;
    if (!now && progress.TitleShown && percent < 100 && tick - progress.TitleTick < TITLE_EVERY_MS) return;
    lstrcpynA(TitleCache, title, sizeof TitleCache);
    ShowOperationTitle(title);
    CurrentHost->SetProgress(TASKBAR_NORMAL, figure.done, figure.size);
    progress.TitleShown = true;
    progress.TitleTick = tick;
}

void BringTitleUpToDate(TransferProgress& progress) {
    if (!progress.Quiet) ShowTotalFigure(progress, GetTickCount(), true);
}

void DevicePanel::ShowProgress(unsigned bytes, unsigned messages) { DrawProgress(Progress, bytes, messages); }

void DevicePanel::EndFailedStep() { BringTitleUpToDate(Progress); }

void DrawProgress(TransferProgress& progress, unsigned bytes, unsigned messages) {
    DrawProgressAt(progress, bytes, messages, GetTickCount());
}

void DrawProgressAt(TransferProgress& progress, unsigned bytes, unsigned messages, DWORD tick) {
    if (progress.Cancelling) return;
    unsigned counted = progress.Kind == ProgressFormat ? FORMAT_BYTES_PER_MESSAGE * messages : bytes;
    progress.FileDone += counted;
    progress.TotalDone += counted;
    if (progress.Quiet || progress.Held) return;
    TransferFigures figures = progress.Rate.Count(tick, progress.TotalDone, progress.TotalSize, messages);

    MessageBuilder box(ProgressBoxKind(progress), BOX_LEFTALIGN, nullptr);
    AddNameLines(box, progress);
    BarGlyphs glyphs = ReadBarGlyphs();
    char bar[BarBufferSize(BAR_WIDTH)];
    FillBar(bar, BAR_WIDTH, BarCells(progress.FileDone, progress.FileSize), glyphs);
    box.AddLine(bar);
    if (HasTotalBar(progress)) {
        box.AddSeparator();
        FillBar(bar, BAR_WIDTH, BarCells(progress.TotalDone, progress.TotalSize), glyphs);
        box.AddLine(bar);
    }
    AddTimeLine(box, figures);
    ShowTotalFigure(progress, tick, false);
    box.Show();
}
