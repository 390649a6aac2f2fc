/*
 * Checks which calls the simulated library notes as misuse when they arrive during a download. A
 * second thread makes one call in the middle of DownloadFile, and the misuse file in the player
 * folder is then compared with the text the case expects. Calls made one after another must leave
 * no note.
 */
#include <windows.h>

#include <functional>
#include <thread>

#include "progress_window.h"
#include "sim/player_folder.h"
#include "sim_fixture.h"

namespace {

struct OverlapCase {
    const char* call;
    std::function<void(UsbCtrl*)> make;
    const char* noted;  // "" for none
};

class Overlap : public SimTest {
protected:
    // A file that cannot be read counts as "", the same value a case uses for no note.
    std::string Misuse() {
        std::string text;
        return ReadWholeFile(MisusePath(playerFolder), text) ? text : "";
    }
};

class CallOverlap : public Overlap, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(CallOverlap, OnlyAbortMayComeDuringACommand) {
    // 100 KB at 200 KB/s: half a second inside the download.
    Player player = MakePlayer(1 << 20, {MakeFile(1, "a.mp3", 100000)});
    player.speed = 200000;
    player.chunk = 4096;
    Store(player);
    std::thread other([this] {
        // The download takes 100000 / 200000 = 0.5 s, so a call after 150 ms falls inside it, with
        // room for a slow start on either side.
        Sleep(150);
        GetParam().make(device);
    });
    device->DownloadFile(0, 1, localFolder.c_str());
    other.join();
    EXPECT_EQ(Misuse(), GetParam().noted) << GetParam().call;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CallOverlap,
    ::testing::Values(
        OverlapCase{"Abort", [](UsbCtrl* device) { device->Abort(); }, ""},
        // The same window again, so that the progress still reaches the test's.
        OverlapCase{"SetNotifyWindow", [](UsbCtrl* device) { device->SetNotifyWindow(ProgressWindow::Handle()); },
                    "SetNotifyWindow while DownloadFile ran\n"},
        OverlapCase{"GetMemorySizes",
                    [](UsbCtrl* device) {
                        int sizes[4];
                        device->GetMemorySizes(&sizes[0], &sizes[1], &sizes[2], &sizes[3]);
                    },
                    "GetMemorySizes while DownloadFile ran\n"}));

TEST_F(Overlap, CallsOneAfterAnotherAreNoMisuse) {
    Store(MakePlayer(1 << 20, {MakeFile(1, "a.mp3", 1000)}));
    char name[260];
    device->Connect(name);
    device->SetNotifyWindow(ProgressWindow::Handle());
    device->DownloadFile(0, 1, localFolder.c_str());
    EXPECT_EQ(Misuse(), "");
}

}  // namespace
