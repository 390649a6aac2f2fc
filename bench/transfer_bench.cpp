// Figure 3, transfers: copies through the scripted host and the plugin (the
// host's "get" and "put") from and to a simulated player, unthrottled and at
// 10 MB/s, against the same transfers made by direct calls of the simulated
// library (DownloadFile and UploadFile through the plugin's binding, one
// file at a time, with the same folders) in the same run. Then the parts of
// the difference, each measured alone.
#include <stdio.h>

#include "bench/figure_table.h"
#include "bench/host_build.h"
#include "bench/measure.h"
#include "bench/progress_gaps.h"
#include "bench/sim_device.h"
#include "bench/step_costs.h"
#include "bench/timed_host.h"
#include "bench/work_folder.h"
#include "sim/player_folder.h"

namespace {

const int RUNS = 3;
const uint32_t MB = 1u << 20;
// A USB 1.1 player moves about 1 MB a second: an unthrottled set's times
// are weighed against that.
const uint32_t USB11_BYTES_PER_SECOND = MB;

struct TransferSet {
    const char* label;
    int count;
    uint32_t size;
    uint32_t speed;  // of the simulated player, bytes a second; 0 unthrottled
    // At most this ratio to the direct calls, or (when not 0) at most these
    // milliseconds a file above them.
    double aim;
    double aimMsPerFile;
};

// At 10 MB/s a 256 KB file takes 25 ms: the fixed cost of each file shows.
const TransferSet SETS[] = {{"200 x 256 KB", 200, 256u << 10, 0, 0, 0.7},
                            {"5 x 20 MB", 5, 20 * MB, 0, 1.10, 0},
                            {"200 x 256 KB, 10 MB/s", 200, 256u << 10, 10 * MB, 1.02, 0}};
const int SET_COUNT = sizeof SETS / sizeof SETS[0];

// One direction of one set. "Extended" is the direct run with the library
// work the plugin adds by design: progress messages to a window for a
// download, the naming calls for an upload.
struct Timing {
    std::vector<double> plugin, direct, extended, between;
    long messages = 0;
    bool ok = true;

    void Fail(const std::string& why) {
        if (ok) PrintNote(why);
        ok = false;
    }
    // Milliseconds a file that the design's extra library work costs.
    double ExtraPerFile(int count) const { return (Median(extended) - Median(direct)) / count; }
};

struct SetTimes {
    Timing down, up;
};

std::string FileName(int i) {
    char name[32];
    snprintf(name, sizeof name, "song%03d.mp3", i);
    return name;
}

// Room for every set in both memories, at the set's speed; its files, when
// asked, in the internal one.
Player MakePlayer(const TransferSet& set, bool withFiles) {
    Player player;
    player.name = "MPIO FL100";
    player.speed = set.speed;
    for (PlayerMemory& memory : player.memories) memory.capacity = 1u << 30;
    for (int i = 0; withFiles && i < set.count; ++i) {
        PlayerFile file;
        file.number = player.memories[0].NewFileNumber();
        file.name = FileName(i);
        file.date = 0x3021;
        file.time = 0x6000;
        file.size = set.size;
        player.memories[0].files.push_back(file);
    }
    return player;
}

// The plugin names an uploaded file after the fact: it walks the memory to
// its last file, the one just stored, and gives it the local name.
void NameLastFile(SimDevice& device, const std::string& name) {
    DeviceFindRecord record;
    if (device->FindFirstInternal(&record) != 0) return;
    while (device->FindNextInternal(&record) == 0) {
    }
    device->SetFileName(0, record.FileNumber, name.c_str());
}

class TransferBench {
public:
    explicit TransferBench(const WorkFolder& work)
        : player(work.Fresh("player")), local(work.Fresh("local")), host(work.Fresh("host")) {
        UseSimPlayer(player);
    }

    SetTimes Measure(const TransferSet& set);

private:
    void StorePlayer(const Player& state);
    bool LocalComplete(const TransferSet& set) const;
    bool PlayerComplete(const TransferSet& set) const;
    void PluginDownload(const TransferSet& set, Timing& timing);
    void DirectDownload(const TransferSet& set, Timing& timing, bool notify);
    void PluginUpload(const TransferSet& set, Timing& timing);
    void DirectUpload(const TransferSet& set, Timing& timing, bool naming);

    std::string player, local, host;
    NotifyWindow notifyWindow;
};

void TransferBench::StorePlayer(const Player& state) {
    RemoveTree(player + "\\data");
    SavePlayer(player, state);
}

bool TransferBench::LocalComplete(const TransferSet& set) const {
    std::vector<LocalFile> files = ListFolder(local);
    if ((int)files.size() != set.count) return false;
    for (const LocalFile& file : files)
        if (file.size != set.size) return false;
    return true;
}

bool TransferBench::PlayerComplete(const TransferSet& set) const {
    Player state;
    std::string error;
    if (!LoadPlayer(player, state, error) || (int)state.memories[0].files.size() != set.count) return false;
    for (const PlayerFile& file : state.memories[0].files)
        if (file.size != set.size) return false;
    return true;
}

// Keeps the run's time, and the stretches between its files, when it did the whole job.
void Keep(const TimedRun& run, const char* call, bool complete, Timing& timing) {
    if (!run.ok) return timing.Fail("the host run failed: " + run.problem);
    if (TranscriptNumber(run.transcript, ExportName(call) + " panel=1", "-> ") != 1 || !complete)
        return timing.Fail(ExportName(call) + " did not copy every file");
    timing.plugin.push_back(run.ms);
    timing.between.push_back(ReadProgressGaps(run.transcript).betweenMs);
}

void TransferBench::PluginDownload(const TransferSet& set, Timing& timing) {
    EmptyFolder(local);
    std::string select = "select";
    for (int i = 0; i < set.count; ++i) select += " " + FileName(i);
    // Through the copy dialog, as a user copies: a silent call draws no progress.
    TimedRun run = RunTimedHost(host, "open disks\n" + select + "\nanswer dialog 4\n", "get \"" + local + "\"\n");
    Keep(run, "GetFiles", LocalComplete(set), timing);
}

void TransferBench::DirectDownload(const TransferSet& set, Timing& timing, bool notify) {
    EmptyFolder(local);
    SimDevice device;
    if (!device.Ok() || !notifyWindow.Ok()) return timing.Fail("the simulated library did not bind or connect");
    if (notify) notifyWindow.Attach(device);
    Player state = MakePlayer(set, true);
    double start = NowMs();
    bool done = true;
    for (const PlayerFile& file : state.memories[0].files)
        done = done && device->DownloadFile(0, file.number, local.c_str()) == 0;
    double ms = NowMs() - start;
    notifyWindow.Detach(device);
    if (!done || !LocalComplete(set)) return timing.Fail("the direct downloads did not copy every file");
    (notify ? timing.extended : timing.direct).push_back(ms);
    if (notify) timing.messages = notifyWindow.Taken();
}

// The local files of the last download are the ones sent back.
void TransferBench::PluginUpload(const TransferSet& set, Timing& timing) {
    StorePlayer(MakePlayer(set, false));
    TimedRun run =
        RunTimedHost(host, "otherdir \"" + local + "\"\nopen disks\n", "put \"" + local + "\" *.mp3\n");
    Keep(run, "PutFiles", PlayerComplete(set), timing);
}

void TransferBench::DirectUpload(const TransferSet& set, Timing& timing, bool naming) {
    StorePlayer(MakePlayer(set, false));
    SimDevice device;
    if (!device.Ok()) return timing.Fail("the simulated library did not bind or connect");
    std::vector<LocalFile> files = ListFolder(local);
    double start = NowMs();
    bool done = true;
    for (const LocalFile& file : files) {
        done = done && device->UploadFile(0, (local + "\\" + file.name).c_str()) == 0;
        if (naming) NameLastFile(device, file.name);
    }
    double ms = NowMs() - start;
    if (!done || !PlayerComplete(set)) return timing.Fail("the direct uploads did not store every file");
    (naming ? timing.extended : timing.direct).push_back(ms);
}

// The plugin's time above the direct calls, a file, and what share that is
// of a file's time at the set's speed (at USB 1.1's for an unthrottled set).
void Report(const TransferSet& set, const char* way, const Timing& timing) {
    if (!timing.ok) return;
    double plugin = Median(timing.plugin), direct = Median(timing.direct);
    double extra = (plugin - direct) / set.count;
    uint32_t speed = set.speed ? set.speed : USB11_BYTES_PER_SECOND;
    double fileMs = set.size * 1000.0 / speed;
    char aim[48], note[200];
    if (set.aimMsPerFile > 0)
        snprintf(aim, sizeof aim, "%s +%.2f ms a file", extra > set.aimMsPerFile ? "above" : "within", set.aimMsPerFile);
    else
        snprintf(aim, sizeof aim, "%s %.2f", plugin > set.aim * direct ? "above" : "within", set.aim);
    snprintf(note, sizeof note, "%s: %+.2f ms a file (%.2f %% of a file's time at %u MB/s); %.0f ms between files", aim,
             extra, extra * 100 / fileMs, speed / MB, Median(timing.between));
    PrintFigure(std::string(set.label) + " " + way, plugin, "direct", direct, "ms", note);
}

// Plugin and direct runs take turns, each first every other time, so that
// neither always meets a warm or a cold disk cache. The parts of the
// difference are measured on an unthrottled player only, where the
// throttle does not hide them.
SetTimes TransferBench::Measure(const TransferSet& set) {
    StorePlayer(MakePlayer(set, true));
    SetTimes times;
    bool parts = set.speed == 0;
    for (int run = 0; run < RUNS && times.down.ok; ++run) {
        if (run % 2) DirectDownload(set, times.down, false);
        PluginDownload(set, times.down);
        if (run % 2 == 0) DirectDownload(set, times.down, false);
        if (parts) DirectDownload(set, times.down, true);
    }
    Report(set, "down", times.down);
    for (int run = 0; run < RUNS && times.up.ok && times.down.ok; ++run) {
        if (run % 2) DirectUpload(set, times.up, false);
        PluginUpload(set, times.up);
        if (run % 2 == 0) DirectUpload(set, times.up, false);
        if (parts) DirectUpload(set, times.up, true);
    }
    Report(set, "up", times.up);
    EmptyFolder(local);
    StorePlayer(MakePlayer(set, false));
    return times;
}

void PrintPart(const char* part, double ms, const char* per) {
    printf("    %-64s %6.2f ms %s\n", part, ms, per);
}

// How close the direct downloads of a throttled set come to the time the
// speed allows: the simulator's own overshoot, in both columns alike.
void ReportThrottle(const TransferSet& set, const Timing& down) {
    if (!set.speed || !down.ok || down.direct.empty()) return;
    char part[96];
    snprintf(part, sizeof part, "direct download of %u KB at %u MB/s, above its due %.2f ms", set.size >> 10,
             set.speed / MB, set.size * 1000.0 / set.speed);
    PrintPart(part, Median(down.direct) / set.count - set.size * 1000.0 / set.speed, "a file");
}

void ReportParts(const SetTimes (&times)[SET_COUNT]) {
    printf("  where the difference goes, each part measured alone in this run (direct calls, no host):\n");
    PrintPart("a step handed to the kept worker and Esc watcher", StepThreadsMs(), "a file");
    PrintPart("one look at the console for Esc (at most one in 300 ms)", EscPollMs(), "a look");
    for (int i = 0; i < SET_COUNT; ++i) {
        const Timing &down = times[i].down, &up = times[i].up;
        char part[96], per[64];
        if (down.ok && !down.extended.empty()) {
            snprintf(part, sizeof part, "progress messages to a window, nothing drawn, %s", SETS[i].label);
            snprintf(per, sizeof per, "a file (%ld messages)", down.messages / SETS[i].count);
            PrintPart(part, down.ExtraPerFile(SETS[i].count), per);
        }
        if (up.ok && !up.extended.empty()) {
            snprintf(part, sizeof part, "naming calls of an upload (find walk, SetFileName), %s", SETS[i].label);
            PrintPart(part, up.ExtraPerFile(SETS[i].count), "a file");
        }
        ReportThrottle(SETS[i], down);
    }
    fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    ChooseBuild(argc, argv);
    PrintHeading("3. Transfers, " + std::string(Build().label) +
                 ": get / put through the scripted host and the plugin, against direct DownloadFile / "
                 "UploadFile calls, on an unthrottled player and at 10 MB/s, median of " + std::to_string(RUNS) +
                 " (aims: 200 x 256 KB within +0.7 ms a file unthrottled and 1.02 at 10 MB/s, 5 x 20 MB within 1.10)");
    WorkFolder work;
    TransferBench bench(work);
    SetTimes times[SET_COUNT];
    for (int i = 0; i < SET_COUNT; ++i) times[i] = bench.Measure(SETS[i]);
    ReportParts(times);
    return 0;
}
