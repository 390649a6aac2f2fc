// Figure 7, the library in the device process: the FAR 3 build that reaches
// the library over the channel (the x64 tree's with --far3x64, else the
// i686 tree's test build) beside the FAR 3 build that calls it in process,
// run after run in turns in the same run: transfers both ways, a listing
// of 10,000 files, a first and a second open in one host. The Esc figure of
// the channel build is cancel_bench's with the same option.
#include <stdio.h>

#include "bench/figure_table.h"
#include "bench/host_build.h"
#include "bench/measure.h"
#include "bench/sim_device.h"
#include "bench/timed_host.h"
#include "bench/work_folder.h"
#include "sim/player_folder.h"

namespace {

const int RUNS = 5;
const uint32_t MB = 1u << 20;
const int FILES = 200;
const uint32_t FILE_SIZE = 256u << 10;
const int LISTED = 10000;

// What each build took, run by run.
struct Pair {
    std::vector<double> channel, inProcess;
    bool ok = true;
};

std::string FileName(int i) {
    char name[32];
    snprintf(name, sizeof name, "song%05d.mp3", i);
    return name;
}

// count files of size in the internal memory, half of them on the card
// when split.
Player MakePlayer(int count, uint32_t size, uint32_t speed, bool split) {
    Player player;
    player.name = "MPIO FL100";
    player.speed = speed;
    for (PlayerMemory& memory : player.memories) memory.capacity = 1u << 30;
    for (int i = 0; i < count; ++i) {
        PlayerMemory& memory = player.memories[split && i >= count / 2 ? 1 : 0];
        PlayerFile file;
        file.number = memory.NewFileNumber();
        file.name = FileName(i);
        file.date = 0x3021;
        file.time = 0x6000;
        file.size = size;
        memory.files.push_back(file);
    }
    return player;
}

class ChannelBench {
public:
    ChannelBench(const WorkFolder& work, const HostBuild& channel)
        : channel(channel), player(work.Fresh("player")), local(work.Fresh("local")), host(work.Fresh("host")) {
        UseSimPlayer(player);
    }

    void Transfers(uint32_t speed);
    void Listing();
    void Opens();

private:
    // Runs the timed lines on each build in turn, the first one every other
    // run; prepare sets the player and the folders up before each run.
    template <class Prepare>
    Pair Turns(const std::string& setup, const std::string& timed, const std::string& done, Prepare prepare);
    double DirectCalls(bool down);

    const HostBuild& channel;
    std::string player, local, host;
};

template <class Prepare>
Pair ChannelBench::Turns(const std::string& setup, const std::string& timed, const std::string& done, Prepare prepare) {
    Pair pair;
    for (int run = 0; run < RUNS * 2 && pair.ok; ++run) {
        bool overChannel = (run % 2) == (run / 2 % 2);
        UseBuild(overChannel ? channel : Far3InProcess());
        prepare();
        TimedRun timedRun = RunTimedHost(host, setup, timed);
        if (!timedRun.ok || timedRun.transcript.find(done) == std::string::npos) {
            PrintNote(std::string(Build().label) + ": " + (timedRun.ok ? "no line " + done : timedRun.problem));
            pair.ok = false;
        }
        (overChannel ? pair.channel : pair.inProcess).push_back(timedRun.ms);
    }
    return pair;
}

// The same transfers by direct calls of the library in this process.
double ChannelBench::DirectCalls(bool down) {
    std::vector<double> samples;
    Player filled = MakePlayer(FILES, FILE_SIZE, 10 * MB, false);
    for (int run = 0; run < RUNS; ++run) {
        SavePlayer(player, down ? filled : MakePlayer(0, 0, 10 * MB, false));
        if (down) EmptyFolder(local);
        SimDevice device;
        if (!device.Ok()) return -1;
        double start = NowMs();
        for (int i = 0; i < FILES; ++i)
            if ((down ? device->DownloadFile(0, filled.memories[0].files[i].number, local.c_str())
                      : device->UploadFile(0, (local + "\\" + FileName(i)).c_str())) != 0)
                return -1;
        samples.push_back(NowMs() - start);
    }
    return Median(samples);
}

void ChannelBench::Transfers(uint32_t speed) {
    std::string select = "select";
    for (int i = 0; i < FILES; ++i) select += " " + FileName(i);
    Player filled = MakePlayer(FILES, FILE_SIZE, speed, false);
    Pair down = Turns("open disks\n" + select + "\n", "get \"" + local + "\" silent\n",
                      ExportName("GetFiles") + " panel=1", [&] {
                          SavePlayer(player, filled);
                          EmptyFolder(local);
                      });
    Pair up = Turns("otherdir \"" + local + "\"\nopen disks\n", "put \"" + local + "\" *.mp3 silent\n",
                    ExportName("PutFiles") + " panel=1", [&] { SavePlayer(player, MakePlayer(0, 0, speed, false)); });
    const char* way[] = {"down", "up"};
    Pair* pairs[] = {&down, &up};
    for (int i = 0; i < 2; ++i) {
        if (!pairs[i]->ok) continue;
        double over = Median(pairs[i]->channel), in = Median(pairs[i]->inProcess);
        char label[64], note[160];
        snprintf(label, sizeof label, "%d x 256 KB %s%s", FILES, way[i], speed ? ", 10 MB/s" : "");
        if (!speed) {
            double extra = (over - in) / FILES;
            snprintf(note, sizeof note, "%+.2f ms a file (aim: at most +0.5)", extra);
            PrintFigure(label, over, "in process", in, "ms", note);
            continue;
        }
        double direct = DirectCalls(i == 0);
        snprintf(note, sizeof note, "in process %.0f ms, %.3f of the direct calls (aim: at most 1.03)", in,
                 direct > 0 ? in / direct : 0);
        PrintFigure(label, over, "direct calls", direct, "ms", note);
    }
}

void ChannelBench::Listing() {
    Player listed = MakePlayer(LISTED, 3000000, 0, true);
    SavePlayer(player, listed);
    // An open after the first one in the host: the first open's start of
    // the device process is a figure of its own.
    Pair pair = Turns("open disks\nclose\n", "open disks\n",
                      ExportName("GetFindData") + " panel=2 -> 1 items=" + std::to_string(LISTED), [] {});
    if (pair.ok)
        PrintFigure("second open, 10,000 files", Median(pair.channel), "in process",
                    Median(pair.inProcess), "ms", "aim: at most 1.2");
}

void ChannelBench::Opens() {
    SavePlayer(player, MakePlayer(2, 1000, 0, true));
    Pair first = Turns("", "open disks\n", ExportName("GetFindData") + " panel=1 -> 1 items=2", [] {});
    if (first.ok) {
        char note[96];
        snprintf(note, sizeof note, "%+.0f ms (aim: at most +150; the device process starts here)",
                 Median(first.channel) - Median(first.inProcess));
        PrintFigure("first open", Median(first.channel), "in process", Median(first.inProcess), "ms", note);
    }
    Pair again = Turns("open disks\nclose\n", "open disks\n", ExportName("GetFindData") + " panel=2 -> 1 items=2", [] {});
    if (again.ok)
        PrintFigure("second open in one host", Median(again.channel), "in process", Median(again.inProcess), "ms",
                    "aim: no slower");
}

}  // namespace

int main(int argc, char** argv) {
    ChooseBuild(argc, argv);
    // The x64 tree's build when asked for, else the i686 tree's test build.
    const HostBuild& channel = &Build() == &Far3X64() ? Build() : Far3OverChannel();
    UseBuild(channel);
    PrintHeading("7. The library in the device process: " + std::string(channel.label) +
                 " beside the FAR 3 build in process, in turns, median of " + std::to_string(RUNS) + " each");
    WorkFolder work;
    ChannelBench bench(work, channel);
    bench.Transfers(0);
    bench.Transfers(10 * MB);
    bench.Listing();
    bench.Opens();
    return 0;
}
