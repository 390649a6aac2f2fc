// Figure 4, the Esc latency: a slow download through the scripted host and
// the plugin, with Esc written into the console at one of its progress
// boxes, timed from that key to the end of the get (the step's end, then
// the re-read of a one-file panel). Each trial presses Esc at another box,
// so that the trials meet the plugin's Esc watcher at every point of its
// poll. Beside it the library alone: Abort() to the return of a direct
// DownloadFile.
#include <windows.h>
#include <stdio.h>

#include <algorithm>

#include "bench/figure_table.h"
#include "bench/host_build.h"
#include "bench/measure.h"
#include "bench/sim_device.h"
#include "bench/timed_host.h"
#include "bench/work_folder.h"
#include "sim/player_folder.h"

namespace {

const int TRIALS = 20;
const int FIRST_BOX = 2;
const double AIM_MS = 350;
// At USB 1.1's speed a 32 KB chunk, and so a progress box, comes every
// 31 ms: the trials' keys spread over 600 ms, two of the watcher's polls.
const uint32_t SPEED = 1u << 20;
const uint32_t FILE_SIZE = 8u << 20;  // 8 s, so that no trial ends by itself
const unsigned FILE_NUMBER = 1;

Player SlowPlayer() {
    Player player;
    player.name = "MPIO FL100";
    player.speed = SPEED;
    for (PlayerMemory& memory : player.memories) memory.capacity = 1u << 30;
    PlayerFile file;
    file.number = FILE_NUMBER;
    file.name = "long.mp3";
    file.date = 0x3021;
    file.time = 0x6000;
    file.size = FILE_SIZE;
    player.memories[0].files.push_back(file);
    return player;
}

struct Latencies {
    std::vector<double> hosted, library;
};

// One Esc at progress box; false, with a note, when the get was not cancelled.
bool HostedTrial(const std::string& host, const std::string& local, int box, Latencies& latencies) {
    EmptyFolder(local);
    // The copy dialog, then Yes in FAR's interrupt question.
    std::string setup =
        "open disks\ncursor long.mp3\nanswer dialog 4\nanswer button 0\nesc at progress " + std::to_string(box) + "\n";
    TimedRun run = RunTimedHost(host, setup, "get \"" + local + "\"\n", box);
    if (!run.ok) {
        PrintNote("the host run failed: " + run.problem);
        return false;
    }
    // A get stopped by the user tells the host of an abort: -1 (which is
    // also what a missing line reads as).
    const std::string getCall = ExportName("GetFiles") + " panel=1";
    bool called = run.transcript.find(getCall) != std::string::npos;
    if (!called || TranscriptNumber(run.transcript, getCall, "-> ") != -1) {
        PrintNote("the get was not cancelled by the Esc at progress box " + std::to_string(box));
        return false;
    }
    latencies.hosted.push_back(run.ms);
    return true;
}

struct DownloadCall {
    UsbCtrl* device;
    const char* folder;
    int result;
};

DWORD WINAPI RunDownload(LPVOID parameter) {
    DownloadCall& call = *static_cast<DownloadCall*>(parameter);
    call.result = call.device->DownloadFile(0, FILE_NUMBER, call.folder);
    return 0;
}

// Abort() from this thread while another one downloads, after waitMs.
bool LibraryTrial(const std::string& local, DWORD waitMs, Latencies& latencies) {
    EmptyFolder(local);
    SimDevice device;
    if (!device.Ok()) {
        PrintNote("the simulated library did not bind or connect");
        return false;
    }
    DownloadCall call = {device.operator->(), local.c_str(), -1};
    HANDLE thread = CreateThread(nullptr, 0, RunDownload, &call, 0, nullptr);
    if (!thread) return false;
    Sleep(waitMs);
    double start = NowMs();
    device->Abort();
    WaitForSingleObject(thread, INFINITE);
    double ms = NowMs() - start;
    CloseHandle(thread);
    if (call.result == 0) {
        PrintNote("the direct download was not aborted");
        return false;
    }
    latencies.library.push_back(ms);
    return true;
}

double Maximum(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

}  // namespace

int main(int argc, char** argv) {
    ChooseBuild(argc, argv);
    PrintHeading("4. Esc latency, " + std::string(Build().label) +
                 ": from Esc, written into the console at a progress box of a slow download in the scripted host, to the end of the get (the step's end, then a one-file panel re-read), " +
                 std::to_string(TRIALS) + " trials at boxes " + std::to_string(FIRST_BOX) + " to " +
                 std::to_string(FIRST_BOX + TRIALS - 1) + ", against the aim of 350 ms");
    WorkFolder work;
    std::string player = work.Fresh("player"), local = work.Fresh("local"), host = work.Fresh("host");
    if (!SavePlayer(player, SlowPlayer())) {
        PrintNote("cannot write the player into " + player);
        return 1;
    }
    UseSimPlayer(player);
    Latencies latencies;
    for (int trial = 0; trial < TRIALS; ++trial) {
        if (!HostedTrial(host, local, FIRST_BOX + trial, latencies) ||
            !LibraryTrial(local, 50 + 3 * trial, latencies))
            return 1;
    }
    char note[128];
    snprintf(note, sizeof note, "(the library alone, Abort() to DownloadFile's return: median %.2f ms, maximum %.2f ms)",
             Median(latencies.library), Maximum(latencies.library));
    PrintFigure("median of " + std::to_string(TRIALS), Median(latencies.hosted), "aim", AIM_MS, "ms", note);
    PrintFigure("maximum of " + std::to_string(TRIALS), Maximum(latencies.hosted), "aim", AIM_MS, "ms");
    return 0;
}
