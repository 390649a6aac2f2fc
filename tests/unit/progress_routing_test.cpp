/*
 * Posts progress messages to a message-only window, lets MonitorWndProc handle them, and checks
 * how many boxes the fake host recorded, what FileDone reached and that the last box holds a full
 * bar. The fixture owns the window and a DevicePanel. A test fills the panel's TransferProgress,
 * attaches it, posts its queue, pumps it and detaches again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/connection.h"
#include "device/device_panel.h"
#include "device/progress_routing.h"
#include "fake_host.h"
#include "host/messages.h"

namespace {

struct Posted {
    UINT message;
    WPARAM bytes;
};

// In each row fileSize is what the queue adds up to, 1000 + 2000 = 3000 or 3 * 16384 for the
// format, so the last box can be expected to be full.
struct RoutingCase {
    const char* name;
    int kind;
    unsigned fileSize;
    std::vector<Posted> queue;
    size_t boxes;
    unsigned done;
};

// The library's progress messages as the monitor window takes them: those
// queued together are counted together and drawn once, and the last box of
// a file shows its bar full.
class ProgressRouting : public ::testing::TestWithParam<RoutingCase> {
protected:
    void SetUp() override {
        host.texts[MBarGlyphs] = "#.";
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = MonitorWndProc;
        windowClass.lpszClassName = "ProgressRoutingTest";
        RegisterClassA(&windowClass);
        window = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(window, nullptr);
        DeviceReady = true;  // the panel does not connect
        panel = new DevicePanel;
    }

    void TearDown() override {
        // TearDown also runs when the window assertion in SetUp failed; panel is then still null,
        // which delete accepts.
        delete panel;
        if (window) DestroyWindow(window);
    }

    // Handles every queued message, as the monitor thread's loop does.
    void Pump() {
        MSG message;
        while (PeekMessageA(&message, window, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }

    FakeHost host;
    HWND window = nullptr;
    DevicePanel* panel = nullptr;
};

TEST_P(ProgressRouting, QueuedMessagesAreDrawnOnceAndTheLastBoxIsFull) {
    const RoutingCase& c = GetParam();
    TransferProgress& progress = panel->Progress;
    progress.Kind = c.kind;
    progress.Name = "MPIO:\\a.mp3";
    progress.ToName = "C:\\a.mp3";
    progress.FileSize = progress.TotalSize = c.fileSize;
    progress.Begin();
    AttachProgress(panel);
    // The whole queue is posted before Pump takes the first message, so neighbours can be counted
    // together: three of 1000 give one box, while WM_NULL between 1000 and 2000 gives two.
    for (const Posted& posted : c.queue) ASSERT_TRUE(PostMessageA(window, posted.message, posted.bytes, 0));
    Pump();
    DetachProgress();

    EXPECT_EQ(progress.FileDone, c.done) << c.name;
    ASSERT_EQ(host.messages.size(), c.boxes) << c.name;
    const std::vector<std::string>& box = host.messages.back().items;
    // The full bar is looked for by its content, so the test does not depend on which line of the
    // box holds it.
    std::string full(40, '#');
    EXPECT_NE(std::find(box.begin(), box.end(), full), box.end()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgressRouting,
    ::testing::Values(
        RoutingCase{"three queued messages", ProgressDownload, 3000, {{WM_DEVICE_PROGRESS, 1000},
                    {WM_DEVICE_PROGRESS, 1000}, {WM_DEVICE_PROGRESS, 1000}}, 1, 3000},
        RoutingCase{"another message between them ends the sum",  ProgressUpload, 3000,
                    {{WM_DEVICE_PROGRESS, 1000}, {WM_NULL, 0}, {WM_DEVICE_PROGRESS, 2000}}, 2, 3000},
        RoutingCase{"a format counts every message taken", ProgressFormat, 3 * 16384,
                    {{WM_DEVICE_PROGRESS, 7}, {WM_DEVICE_PROGRESS, 7}, {WM_DEVICE_PROGRESS, 7}}, 1, 3 * 16384}));

}  // namespace
