// Figure 1, the listing: "open disks" in the scripted host (OpenPlugin, that
// is connect, find walk, sizes and information lines, then the host's
// GetOpenPluginInfo, GetFindData and FreeFindData), against the bare find
// walk of both memories by the simulated library in the same run.
#include <stdio.h>

#include "bench/figure_table.h"
#include "bench/host_build.h"
#include "bench/measure.h"
#include "bench/sim_device.h"
#include "bench/timed_host.h"
#include "bench/work_folder.h"
#include "sim/player_folder.h"

namespace {

const int RUNS = 7;
// Two files (one in each memory) show the fixed cost of an open.
const int FILE_COUNTS[] = {2, 100, 1000, 10000};
const int COUNT_KINDS = sizeof FILE_COUNTS / sizeof FILE_COUNTS[0];

struct ListingTimes {
    double plugin = 0;
    double openPlugin = 0;  // OpenPlugin alone, from the host's record (whole ms)
    double bare = 0;
    double sameCalls = 0;  // the library calls of an open, made directly: connect, walk, sizes
    bool ok = false;
};

// Half of the files in the internal memory, half on the card.
Player ListingPlayer(int files) {
    Player player;
    player.name = "MPIO FL100";
    for (PlayerMemory& memory : player.memories) memory.capacity = 1u << 30;
    for (int i = 0; i < files; ++i) {
        PlayerMemory& memory = player.memories[i < files / 2 ? 0 : 1];
        PlayerFile file;
        file.number = memory.NewFileNumber();
        file.name = "track" + std::to_string(10000 + i).substr(1) + ".mp3";
        file.date = 0x3021;
        file.time = 0x6000;
        file.size = 3000000 + 1000 * i;
        memory.files.push_back(file);
    }
    return player;
}

// The first open in a host, or one after an open and a close in the same
// host: a process binds the library and makes the monitor window once.
struct OpenKind {
    const char* setup;
    int panel;  // the host's number of the timed panel
};
const OpenKind FIRST_OPEN = {"", 1};
const OpenKind REOPEN = {"open disks\nclose\n", 2};

struct ListingSamples {
    std::vector<double> plugin, openPlugin, bare, sameCalls;
};

// One open in the host; false, with a note, when it did not list every file.
bool HostedOpen(const std::string& host, int files, const OpenKind& kind, ListingSamples& samples) {
    TimedRun hosted = RunTimedHost(host, kind.setup, "open disks\n");
    std::string listed = ExportName("GetFindData") + " panel=" + std::to_string(kind.panel) +
                         " -> 1 items=" + std::to_string(files) + "\n";
    if (!hosted.ok || hosted.transcript.find(listed) == std::string::npos) {
        PrintNote("the host run failed: " + (hosted.ok ? "no line " + listed : hosted.problem));
        return false;
    }
    samples.plugin.push_back(hosted.ms);
    samples.openPlugin.push_back(TranscriptNumber(hosted.transcript, Build().openCall, " t="));
    return true;
}

bool BareWalk(SimDevice& device, int files, ListingSamples& samples) {
    double start = NowMs();
    int found = device.WalkBothMemories();
    samples.bare.push_back(NowMs() - start);
    if (found == files) return true;
    PrintNote("the bare walk found " + std::to_string(found) + " files");
    return false;
}

// The library calls of an open, made directly: connect, find walk, sizes.
void SameCalls(ListingSamples& samples) {
    double start = NowMs();
    SimDevice connected;
    connected.WalkBothMemories();
    int sizes[4];
    connected->GetMemorySizes(&sizes[0], &sizes[1], &sizes[2], &sizes[3]);
    samples.sameCalls.push_back(NowMs() - start);
}

ListingTimes Measure(const WorkFolder& work, int files, const OpenKind& kind = FIRST_OPEN) {
    ListingTimes times;
    std::string player = work.Fresh("player");
    if (!SavePlayer(player, ListingPlayer(files))) {
        PrintNote("cannot write the player into " + player);
        return times;
    }
    UseSimPlayer(player);
    std::string host = work.Fresh("host");
    SimDevice device;
    if (!device.Ok()) {
        PrintNote("the simulated library did not bind or connect");
        return times;
    }
    ListingSamples samples;
    for (int run = 0; run < RUNS; ++run) {
        if (!HostedOpen(host, files, kind, samples) || !BareWalk(device, files, samples)) return times;
        SameCalls(samples);
    }
    times.plugin = Median(samples.plugin);
    times.openPlugin = Median(samples.openPlugin);
    times.bare = Median(samples.bare);
    times.sameCalls = Median(samples.sameCalls);
    times.ok = true;
    return times;
}

// The timed lines on an open panel of a player of files files, in
// milliseconds, the median; -1 when a run did not hold the line done.
double OnOpenPanel(const WorkFolder& work, int files, const std::string& setup, const std::string& timed,
                   const std::string& done) {
    std::string player = work.Fresh("player");
    if (!SavePlayer(player, ListingPlayer(files))) return -1;
    UseSimPlayer(player);
    std::string host = work.Fresh("host");
    std::vector<double> samples;
    for (int run = 0; run < RUNS; ++run) {
        EmptyFolder(work.Fresh("local"));
        TimedRun hosted = RunTimedHost(host, "open disks\n" + setup, timed);
        if (!hosted.ok || hosted.transcript.find(done) == std::string::npos) {
            PrintNote("no line " + done + (hosted.ok ? "" : ": " + hosted.problem));
            return -1;
        }
        samples.push_back(hosted.ms);
    }
    return Median(samples);
}

// One file copied out of the player ("get" of the first one).
double CopyOneFile(const WorkFolder& work, int files) {
    return OnOpenPanel(work, files, "cursor track0000.mp3\n", "get \"" + work.Path() + "local\" silent\n",
                       ExportName("GetFiles") + " panel=1 items=1 move=0 opmode=0x1");
}

}  // namespace

int main(int argc, char** argv) {
    ChooseBuild(argc, argv);
    PrintHeading("1. Listing, " + std::string(Build().label) +
                 ": \"open disks\" in the scripted host (OpenPlugin + GetFindData), against the bare "
                 "find walk of both memories, median of " + std::to_string(RUNS));
    WorkFolder work;
    ListingTimes times[COUNT_KINDS];
    for (int i = 0; i < COUNT_KINDS; ++i) {
        times[i] = Measure(work, FILE_COUNTS[i]);
        if (!times[i].ok) return 1;
        char label[64], note[128];
        snprintf(label, sizeof label, "%d files", FILE_COUNTS[i]);
        snprintf(note, sizeof note, "(OpenPlugin alone %.0f ms; connect + walk + sizes made directly %.2f ms)",
                 times[i].openPlugin, times[i].sameCalls);
        PrintFigure(label, times[i].plugin, "bare walk", times[i].bare, "ms", note);
    }
    const ListingTimes &fixed = times[0], &thousand = times[COUNT_KINDS - 2], &tenThousand = times[COUNT_KINDS - 1];
    printf("  growth 1000 -> 10000 files (linear: x10): plugin x%.2f in all, x%.2f above its fixed cost (the 2-file "
           "open); the same library calls made directly x%.2f; bare walk x%.2f\n",
           tenThousand.plugin / thousand.plugin, (tenThousand.plugin - fixed.plugin) / (thousand.plugin - fixed.plugin),
           tenThousand.sameCalls / thousand.sameCalls, tenThousand.bare / thousand.bare);
    fflush(stdout);
    // The open's fixed cost: a player that answers at once, against the
    // library calls the open makes.
    char note[128];
    snprintf(note, sizeof note, "%+.2f ms above connect + walk + sizes made directly (aim: at most +3 ms)",
             fixed.plugin - fixed.sameCalls);
    PrintFigure("open of a 2-file player", fixed.plugin, "direct calls", fixed.sameCalls, "ms", note);
    ListingTimes again = Measure(work, 2, REOPEN);
    if (!again.ok) return 1;
    snprintf(note, sizeof note,
             "%+.2f ms above the direct calls (the library bound, the monitor window made before; aim: at most +1 ms)",
             again.plugin - again.sameCalls);
    PrintFigure("open again in one host", again.plugin, "direct calls", again.sameCalls, "ms", note);
    // A copy from the player changes nothing there: the size of its
    // listing should cost the copy nothing beyond the host's own refresh.
    double small = CopyOneFile(work, 2), large = CopyOneFile(work, 10000);
    double reread = OnOpenPanel(work, 10000, "", "key Ctrl+R\n",
                                ExportName("GetFindData") + " panel=1 -> 1 items=10000");
    if (small < 0 || large < 0 || reread < 0) return 1;
    snprintf(note, sizeof note,
             "%+.2f ms for the larger listing: the host's refresh (aim: no re-read; Ctrl+R, re-read and refresh, "
             "%.2f ms)",
             large - small, reread);
    PrintFigure("get of 1 file, 10000 on the player", large, "2 on the player", small, "ms", note);
    return 0;
}
