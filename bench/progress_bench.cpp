// Figure 2, the cost of one progress update: DrawProgress on the state of a
// five-file copy, drawn through the scripted host's own services in this
// process (the box is pictured and recorded as in a host run) on a thread of
// its own, as the monitor thread draws it. Set against the time a USB 1.1
// player (about 1 MB/s) takes to move the chunk that one update reports.
#include <windows.h>

#include <new>

#include "bench/bench_paths.h"
#include "bench/figure_table.h"
#include "bench/measure.h"
#include "bench/work_folder.h"
#include "farhost/host_state.h"
#include "farhost/services.h"
#include "farhost/transcript.h"
#include "far1/far_services.h"
#include "far1/host_adapter.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/progress_display.h"

namespace {

const int ROUNDS = 5;
const int DRAWS_PER_ROUND = 2000;
const unsigned CHUNK_BYTES = 32768;
const double PLAYER_BYTES_PER_MS = 1024.0 * 1024.0 / 1000.0;
const unsigned FILE_BYTES = 20u << 20;
const unsigned FILE_COUNT = 5;

unsigned char StandardFunctions[FSF_SIZE];

// The host's state as farhost sets it up before SetStartupInfo, and the
// plugin's copy of the service table.
void StartHost(const WorkFolder& work) {
    Host.mainThread = GetCurrentThreadId();
    Host.plugin.modulePath = PluginPath();
    Host.plugin.folder = PluginFolder();
    Host.language.Configure(PluginFolder(), "Software\\Far\\Language");
    Record.SetQuiet(true);
    Record.Open(work.Path() + "progress.log");
    *reinterpret_cast<int*>(StandardFunctions) = FSF_SIZE;
    FillStartupInfo(HostServices, StandardFunctions);
    UseFar1Host();
}

// The host's record closes its file only when it ends; it is ended here, and
// a fresh one without a file takes its place, so that the file can go with
// the work folder.
void CloseRecord() {
    Record.~Transcript();
    new (&Record) Transcript();
}

int WINAPI MessageShownNowhere(int, DWORD, const char*, const char* const*, int, int) { return -1; }

struct Round {
    TransferProgress progress;
    double ms;
};

TransferProgress CopyState() {
    TransferProgress progress = {};
    progress.Kind = ProgressDownload;
    progress.Name = "MPIO:\\track01.mp3";
    progress.ToName = "C:\\Music\\Albums\\track01.mp3";
    progress.FileSize = FILE_BYTES;
    progress.TotalSize = FILE_COUNT * FILE_BYTES;
    progress.Begin();
    return progress;
}

DWORD WINAPI DrawRound(LPVOID parameter) {
    Round& round = *static_cast<Round*>(parameter);
    double start = NowMs();
    for (int i = 0; i < DRAWS_PER_ROUND; ++i) {
        if (round.progress.FileDone >= round.progress.FileSize) round.progress.FileDone = 0;
        DrawProgress(round.progress, CHUNK_BYTES);
    }
    round.ms = NowMs() - start;
    return 0;
}

// Microseconds of one update, the median of the rounds.
double UpdateCost() {
    std::vector<double> costs;
    for (int i = 0; i < ROUNDS; ++i) {
        Round round = {CopyState(), 0};
        HANDLE thread = CreateThread(nullptr, 0, DrawRound, &round, 0, nullptr);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        costs.push_back(round.ms * 1000 / DRAWS_PER_ROUND);
    }
    return Median(costs);
}

}  // namespace

int main() {
    PrintHeading("2. Progress update: one DrawProgress through the scripted host's Message service, against "
                 "moving its 32 KB chunk at 1 MB/s (USB 1.1), median of " + std::to_string(ROUNDS) + " rounds of " +
                 std::to_string(DRAWS_PER_ROUND));
    WorkFolder work;
    StartHost(work);
    if (!*GetMsg(MCopyTitle)) {
        PrintNote("the host found no language file in " + PluginFolder());
        CloseRecord();
        return 1;
    }
    double chunkUs = CHUNK_BYTES / PLAYER_BYTES_PER_MS * 1000;
    double hosted = UpdateCost();
    PrintShare("one update", hosted, "chunk at 1 MB/s", chunkUs, "us", "(box drawn and recorded by the host)");
    HostServices.Message = MessageShownNowhere;
    double pluginOnly = UpdateCost();
    PrintShare("without the host's box", pluginOnly, "chunk at 1 MB/s", chunkUs, "us",
               "(counting, texts, bars, times, title; a Message service that does nothing)");
    CloseRecord();
    return 0;
}
