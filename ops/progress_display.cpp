#include "ops/progress_display.h"

#include "core/format.h"
#include "device/device_panel.h"
#include "host/host.h"
#include "host/messages.h"
#include "ui/message_builder.h"
#include "ui/progress_bar.h"

enum { BAR_WIDTH = 40 };
static const unsigned FORMAT_BYTES_PER_MESSAGE = 16384;

static char TitleCache[256];

static int BarCells(unsigned done, unsigned size) {
    if (size == 0) return 0;
    double cells = static_cast<double>(done) * BAR_WIDTH / size;
    return cells > BAR_WIDTH ? BAR_WIDTH : static_cast<int>(cells);
}

static int Percent(unsigned done, unsigned size) {
    if (size == 0) return 0;
    double percent = static_cast<double>(done) * 100 / size;
    return percent > 100 ? 100 : static_cast<int>(percent);
}

static ULONGLONG LocalTicks(const SYSTEMTIME& time) {
    FILETIME fileTime = {};
    SystemTimeToFileTime(&time, &fileTime);
    return (static_cast<ULONGLONG>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
}

// An interval shown as a time of day: whole days drop out.
static SYSTEMTIME IntervalClock(ULONGLONG ticks) {
    FILETIME fileTime = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME clock = {};
    FileTimeToSystemTime(&fileTime, &clock);
    return clock;
}

static void AddTimeLine(MessageBuilder& box, const TransferProgress& progress) {
    SYSTEMTIME nowTime;
    GetLocalTime(&nowTime);
    ULONGLONG start = LocalTicks(progress.StartTime);
    ULONGLONG now = LocalTicks(nowTime);
    if (now < start) now = start;
    ULONGLONG elapsed = now - start;
    ULONGLONG expected = 0;
    if (progress.TotalDone != 0)
        expected = static_cast<ULONGLONG>(static_cast<double>(elapsed) *
                                          (static_cast<double>(progress.TotalSize) / progress.TotalDone));
    ULONGLONG remaining = expected > elapsed ? expected - elapsed : 0;
    double seconds = static_cast<double>(elapsed) / 10000000.0;
    double bytesPerSecond = seconds > 0 ? progress.TotalDone / seconds : 0;
    SYSTEMTIME spent = IntervalClock(elapsed);
    SYSTEMTIME left = IntervalClock(remaining);
    box.AddSeparator();
    box.AddFormatted(GetMsg(MProgressTimes), spent.wHour, spent.wMinute, spent.wSecond, left.wHour,
                     left.wMinute, left.wSecond, static_cast<int>(bytesPerSecond / 1024));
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

// Sets the console title only when its text changes: most progress messages
// do not move the percentage.
static void UpdateConsoleTitle(const TransferProgress& progress, int percent) {
    const char* what = progress.Kind == ProgressErase    ? GetMsg(MVerbErase)
                       : progress.Kind == ProgressFormat ? (progress.Name ? progress.Name : "")
                                                         : GetMsg(MVerbCopy);
    char title[sizeof TitleCache];
    FormatText(title, sizeof title, "{%d%%} %s - Far", percent, what);
    if (lstrcmpA(title, TitleCache) == 0) return;
    lstrcpynA(TitleCache, title, sizeof TitleCache);
    CurrentHost->SetTitle(title);
}

void DevicePanel::ShowProgress(unsigned bytes, unsigned messages) { DrawProgress(Progress, bytes, messages); }

void DrawProgress(TransferProgress& progress, unsigned bytes, unsigned messages) {
    if (progress.Cancelling) return;
    unsigned counted = progress.Kind == ProgressFormat ? FORMAT_BYTES_PER_MESSAGE * messages : bytes;
    progress.FileDone += counted;
    progress.TotalDone += counted;

    MessageBuilder box(BOX_LEFTALIGN, nullptr);
    AddNameLines(box, progress);
    BarGlyphs glyphs = ReadBarGlyphs();
    char bar[BAR_WIDTH + 1];
    FillBar(bar, BAR_WIDTH, BarCells(progress.FileDone, progress.FileSize), glyphs);
    box.AddLine(bar);
    unsigned done = progress.FileDone, size = progress.FileSize;
    if (progress.TotalSize != 0 && progress.TotalSize != progress.FileSize) {
        box.AddSeparator();
        FillBar(bar, BAR_WIDTH, BarCells(progress.TotalDone, progress.TotalSize), glyphs);
        box.AddLine(bar);
        done = progress.TotalDone;
        size = progress.TotalSize;
    }
    AddTimeLine(box, progress);
    UpdateConsoleTitle(progress, Percent(done, size));
    CurrentHost->SetProgress(TASKBAR_NORMAL, done, size);
    box.Show();
}
