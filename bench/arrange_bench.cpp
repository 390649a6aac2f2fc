// Figure 4, arranging: 500 files stored in a shuffled order, then sorted by
// name through the Arrange menu of the playing-order menu in the scripted
// host. The SetFilePosition calls the plugin made (the simulated library
// counts them) are set against the fewest possible (the files minus the
// longest run already in name order), and its time against the same calls
// made directly through the plugin's binding in the same run, with and
// without the two find walks that read the listing before the plan and
// after the moves.
#include <stdio.h>

#include <algorithm>
#include <random>

#include "bench/figure_table.h"
#include "bench/measure.h"
#include "bench/sim_device.h"
#include "bench/timed_host.h"
#include "bench/work_folder.h"
#include "sim/player_folder.h"
#include "tools/order_moves.h"

namespace {

const int FILES = 500;
const int RUNS = 5;
// The plugins menu's order command (no card: no memory menu), F2 on the
// first line, "By name", then Esc out of the order menu.
const char SORT_BY_NAME[] = "answer menu 1\nanswer menu 0 break 4\nanswer menu 0\nanswer esc\nopen plugins\n";

std::string SongName(int number) { return "Song " + std::to_string(number) + ".mp3"; }

// Songs 1 to FILES, stored shuffled; file number n is song n.
Player ShuffledPlayer() {
    std::vector<int> songs(FILES);
    for (int i = 0; i < FILES; ++i) songs[i] = i + 1;
    std::mt19937 random(FILES);
    std::shuffle(songs.begin(), songs.end(), random);
    Player player;
    player.name = "MPIO FL100";
    player.memories[0].capacity = 1u << 30;
    player.memories[1].absent = true;
    for (int song : songs) {
        PlayerFile file;
        file.number = song;
        file.name = SongName(song);
        file.date = 0x3021;
        file.time = 0x6000;
        file.size = 1000;
        player.memories[0].files.push_back(file);
    }
    return player;
}

std::vector<int> StoredNumbers(const Player& player) {
    std::vector<int> numbers;
    for (const PlayerFile& file : player.memories[0].files) numbers.push_back(file.number);
    return numbers;
}

// The files minus the longest increasing run of song numbers, by patience
// sorting: tails[k] is the smallest song that ends a run of k + 1.
int FewestMoves(const std::vector<int>& songs) {
    std::vector<int> tails;
    for (int song : songs) {
        auto at = std::lower_bound(tails.begin(), tails.end(), song);
        if (at == tails.end())
            tails.push_back(song);
        else
            *at = song;
    }
    return static_cast<int>(songs.size() - tails.size());
}

bool SortedByName(const std::string& folder, unsigned& calls) {
    Player state;
    std::string error;
    if (!LoadPlayer(folder, state, error)) return false;
    calls = state.positionCalls;
    std::vector<int> numbers = StoredNumbers(state);
    return (int)numbers.size() == FILES && std::is_sorted(numbers.begin(), numbers.end());
}

struct Samples {
    std::vector<double> plugin, direct, directWithWalk;
    unsigned calls = 0;
};

bool PluginRun(const std::string& player, const std::string& host, Samples& samples) {
    SavePlayer(player, ShuffledPlayer());
    TimedRun run = RunTimedHost(host, "open disks\n", SORT_BY_NAME);
    if (!run.ok) {
        PrintNote("the host run failed: " + run.problem);
        return false;
    }
    if (!SortedByName(player, samples.calls)) {
        PrintNote("the plugin did not leave the player sorted by name");
        return false;
    }
    samples.plugin.push_back(run.ms);
    return true;
}

// The plugin's own plan, sent straight to the library.
bool DirectRun(const std::string& player, Samples& samples) {
    Player shuffled = ShuffledPlayer();
    SavePlayer(player, shuffled);
    std::vector<int> current = StoredNumbers(shuffled), wanted = current;
    std::sort(wanted.begin(), wanted.end());
    std::vector<OrderMove> moves(FILES);
    int count = PlanMoves(current.data(), wanted.data(), FILES, moves.data());
    SimDevice device;
    if (!device.Ok() || count < 0) {
        PrintNote("the simulated library did not bind or connect");
        return false;
    }
    double before = NowMs();
    device.WalkBothMemories();
    double start = NowMs();
    for (int k = 0; k < count; ++k) device->SetFilePosition(0, moves[k].file, moves[k].place);
    double sent = NowMs();
    device.WalkBothMemories();
    double walked = NowMs();
    unsigned calls;
    if (!SortedByName(player, calls)) {
        PrintNote("the direct calls did not leave the player sorted by name");
        return false;
    }
    samples.direct.push_back(sent - start);
    samples.directWithWalk.push_back(walked - before);
    return true;
}

}  // namespace

int main() {
    PrintHeading("5. Arranging: " + std::to_string(FILES) +
                 " files stored shuffled, sorted by name through the Arrange menu, against the same "
                 "SetFilePosition calls made directly, median of " + std::to_string(RUNS));
    WorkFolder work;
    std::string player = work.Fresh("player"), host = work.Fresh("host");
    UseSimPlayer(player);
    Samples samples;
    for (int run = 0; run < RUNS; ++run)
        if (!PluginRun(player, host, samples) || !DirectRun(player, samples)) return 1;
    int fewest = FewestMoves(StoredNumbers(ShuffledPlayer()));
    char note[128];
    snprintf(note, sizeof note, "(files minus the longest run in name order: %d - %d)", FILES, FILES - fewest);
    PrintFigure("SetFilePosition calls", samples.calls, "minimum", fewest, "", note);
    snprintf(note, sizeof note, "(the same calls plus the two find walks of the reads: %.2f ms)",
             Median(samples.directWithWalk));
    PrintFigure("sort by name", Median(samples.plugin), "same calls", Median(samples.direct), "ms", note);
    fflush(stdout);
    return 0;
}
