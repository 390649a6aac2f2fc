// Figure 6, making the player match a folder. A 200-file folder onto a
// player that already holds 190 of them: the sync through the plugins menu
// against copying only the 10 missing files by hand (a put of those ten),
// and the library calls it made (uploads and SetFilePosition calls, which
// the simulated library counts) against the fewest possible. Then the plan
// alone (the command up to its plan box, Cancel there) of 1,000 and of
// 10,000 files against a memory that holds all but ten of them.
#include <stdio.h>

#include <algorithm>
#include <fstream>

#include "bench/figure_table.h"
#include "bench/host_build.h"
#include "bench/measure.h"
#include "bench/sim_device.h"
#include "bench/timed_host.h"
#include "bench/work_folder.h"
#include "sim/player_folder.h"

namespace {

const int FILES = 200;
const int MISSING_EVERY = 20;  // one file in twenty is not on the player
const unsigned FILE_SIZE = 256 * 1024;
const int RUNS = 5;
const int PLAN_COUNTS[] = {1000, 10000};
const int PLAN_MISSING = 10;

// The plugins menu's sync line (no card: no memory menu), then Go and the
// result box's Ok.
const char SYNC_GO[] = "answer menu 5\nanswer button 0\nanswer button 0\nopen plugins\n";
// A run that finds nothing to do: the box that says so.
const char SYNC_NOTHING[] = "answer menu 5\nanswer button 0\nopen plugins\n";
// The same up to the plan box, closed with Cancel.
const char SYNC_PLAN[] = "answer menu 5\nanswer button 2\nopen plugins\n";

std::string TrackName(int number) {
    char name[32];
    snprintf(name, sizeof name, "Track %05d.mp3", number);
    return name;
}

bool Missing(int track) { return track % MISSING_EVERY == 7; }

// The player holds the tracks that are not missing, in the folder's order.
Player PartPlayer(int files, unsigned size, bool (*missing)(int, int)) {
    Player player;
    player.name = "MPIO FL100";
    player.memories[0].capacity = 2000u << 20;
    player.memories[1].absent = true;
    for (int track = 1; track <= files; ++track) {
        if (missing(track, files)) continue;
        PlayerFile file;
        file.number = track;
        file.name = TrackName(track);
        file.date = 0x3021;
        file.time = 0x6000;
        file.size = size;
        player.memories[0].files.push_back(file);
    }
    return player;
}

bool SpreadMissing(int track, int) { return Missing(track); }
bool NoneMissing(int, int) { return false; }
bool LastMissing(int track, int files) { return track > files - PLAN_MISSING; }

void WriteFolder(const std::string& folder, int files, unsigned size) {
    std::string content(size, 'x');
    for (int track = 1; track <= files; ++track)
        std::ofstream(folder + "\\" + TrackName(track), std::ios::binary) << content;
}

struct Stored {
    int files = 0;
    unsigned positionCalls = 0;
    bool inOrder = false;
};

Stored ReadStored(const std::string& playerFolder) {
    Stored stored;
    Player state;
    std::string error;
    if (!LoadPlayer(playerFolder, state, error)) return stored;
    stored.files = static_cast<int>(state.memories[0].files.size());
    stored.positionCalls = state.positionCalls;
    stored.inOrder = std::is_sorted(state.memories[0].files.begin(), state.memories[0].files.end(),
                                    [](const PlayerFile& a, const PlayerFile& b) { return a.name < b.name; });
    return stored;
}

bool Timed(const std::string& host, const std::string& setup, const std::string& timed, std::vector<double>& samples) {
    TimedRun run = RunTimedHost(host, setup, timed);
    if (!run.ok) {
        PrintNote("the host run failed: " + run.problem);
        return false;
    }
    samples.push_back(run.ms);
    return true;
}

bool SyncFigure(const WorkFolder& work) {
    std::string player = work.Fresh("player"), host = work.Fresh("host"), source = work.Fresh("src");
    UseSimPlayer(player);
    WriteFolder(source, FILES, FILE_SIZE);
    std::string setup = "open disks\notherdir \"" + source + "\"\n";
    std::string byHand = "put \"" + source + "\"";
    int missing = 0;
    for (int track = 1; track <= FILES; ++track)
        if (Missing(track)) {
            byHand += " \"" + TrackName(track) + "\"";
            ++missing;
        }
    byHand += "\n";
    std::vector<double> sync, put, nothing;
    Stored stored;
    for (int run = 0; run < RUNS; ++run) {
        SavePlayer(player, PartPlayer(FILES, FILE_SIZE, SpreadMissing));
        if (!Timed(host, setup, SYNC_GO, sync)) return false;
        stored = ReadStored(player);
        if (stored.files != FILES || !stored.inOrder) {
            PrintNote("the sync did not leave the player matching the folder");
            return false;
        }
        SavePlayer(player, PartPlayer(FILES, FILE_SIZE, SpreadMissing));
        if (!Timed(host, setup, byHand, put)) return false;
        SavePlayer(player, PartPlayer(FILES, FILE_SIZE, NoneMissing));
        if (!Timed(host, setup, SYNC_NOTHING, nothing)) return false;
    }
    // The new files are stored last: each moves once into its place, the
    // others stand in order already.
    int fewest = missing + missing;
    char note[160];
    snprintf(note, sizeof note, "(%d uploads + %d SetFilePosition calls; minimum %d uploads + %d moves, no removals)",
             missing, stored.positionCalls, missing, missing);
    PrintFigure("library calls", missing + stored.positionCalls, "minimum", fewest, "", note);
    snprintf(note, sizeof note, "(%d x %u KB; aim: at most 1.10)", missing, FILE_SIZE / 1024);
    PrintFigure("sync of the folder", Median(sync), "put of the missing files", Median(put), "ms", note);
    PrintFigure("a run with nothing to do", Median(nothing), "put of the missing files", Median(put), "ms",
                "(the listing read anew, the folder walked, the plan, the box that says it matches)");
    return true;
}

bool PlanFigure(const WorkFolder& work) {
    double perFile[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        int files = PLAN_COUNTS[k];
        std::string player = work.Fresh("player"), host = work.Fresh("host"), source = work.Fresh("src");
        UseSimPlayer(player);
        WriteFolder(source, files, 100);
        SavePlayer(player, PartPlayer(files, 100, LastMissing));
        std::vector<double> plan, reread;
        std::string setup = "open disks\notherdir \"" + source + "\"\n";
        for (int run = 0; run < RUNS; ++run)
            if (!Timed(host, setup, SYNC_PLAN, plan) || !Timed(host, setup, "key Ctrl+R\n", reread)) return false;
        char label[64], note[96];
        snprintf(label, sizeof label, "plan of %d files", files);
        perFile[k] = Median(plan) / files;
        snprintf(note, sizeof note, "(%.3f ms a file)", perFile[k]);
        PrintFigure(label, Median(plan), "re-reading the panel (Ctrl+R)", Median(reread), "ms", note);
    }
    char note[96];
    snprintf(note, sizeof note, "(linear: 1.00)");
    PrintFigure("time a file, 10,000 files", perFile[1], "1,000 files", perFile[0], "ms", note);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ChooseBuild(argc, argv);
    PrintHeading("6. Making the player match a folder, " + std::string(Build().label) + ": " + std::to_string(FILES) +
                 " files, " +
                 std::to_string(FILES / MISSING_EVERY) + " of them missing on the player, against a put of "
                 "those alone; the plan of 1,000 and 10,000 files; medians of " + std::to_string(RUNS));
    WorkFolder work;
    if (!SyncFigure(work) || !PlanFigure(work)) return 1;
    fflush(stdout);
    return 0;
}
