#include "device/connection.h"

#include "core/format.h"
#include "device/device_job.h"
#include "device/device_panel.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/operation_title.h"
#include "ui/message_builder.h"
#include "ui/progress_bar.h"

DeviceLibrary* Device;
HANDLE BusyLock;
volatile bool DeviceReady;
char PlayerName[255];
unsigned ConnectCount;

enum { BAR_CELLS = 35, FRAME_MS = 15, PLAYER_NAME_KEPT = 21 };

void RefreshPanels() {
    CurrentHost->Panel(ACTIVE_PANEL, PANEL_UPDATE);
    CurrentHost->Panel(ACTIVE_PANEL, PANEL_REDRAW);
    CurrentHost->Panel(ACTIVE_PANEL, PANEL_REDRAW_OTHER);
}

static void ShowLibraryMissing(int opening) {
    char line[300];
    if (opening == DEVICE_PROCESS_MISSING)
        FormatText(line, sizeof line, GetMsg(MDeviceProcessMissing), DeviceProcessFile);
    else
        FormatText(line, sizeof line, GetMsg(MLibraryMissing), DeviceLibraryFile);
    MessageBuilder box(BOX_KIND_LIBRARY_MISSING, BOX_WARNING, "Connection");
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, MBusyTitle, line, -1);
}

static void ShowBusyWarning() {
    RefreshPanels();
    MessageBuilder box(BOX_KIND_PLAYER_BUSY, 0, "Connection");
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, MBusyTitle, MPlayerLine, MInUse, -1);
    RefreshPanels();
}

// Opens the busy lock; false when another holder of the player exists.
static bool OpenBusyLock() {
    if (BusyLock) return true;
    BusyLock = CreateMutexA(nullptr, FALSE, "MPIO_BUSY");
    if (BusyLock && GetLastError() != ERROR_ALREADY_EXISTS) return true;
    if (BusyLock) CloseHandle(BusyLock);
    BusyLock = nullptr;
    return false;
}

static void SetConnectTitle() {
    char title[256];
    FormatText(title, sizeof title, "%s - Far", GetMsg(MConnecting));
    ShowOperationTitle(title);
}

// Each frame waits on the worker instead of sleeping, so that a player that
// answers at once is not kept behind a frame; at least one frame is drawn.
// The console title tells of the wait once there is one: setting it costs
// more than a quick player's whole connect.
static void AnimateUntilAnswered() {
    BarGlyphs glyphs = ReadBarGlyphs();
    bool titled = false;
    for (int edge = 0;;) {
        char bar[BarBufferSize(BAR_CELLS)];
        FillBar(bar, BAR_CELLS, edge, glyphs);
        MessageBuilder box(BOX_KIND_CONNECT_WAIT, 0, nullptr);
        box.AddLine(MWaitTitle);
        box.AddLine(MConnecting);
        box.AddLine(bar);
        box.Show();
        if (WaitForDeviceWorker(FRAME_MS)) return;
        if (!titled) {
            SetConnectTitle();
            titled = true;
        }
        if (++edge > BAR_CELLS) {
            edge = 0;
            glyphs = SwappedGlyphs(glyphs);
        }
    }
}

// One connect attempt on the worker, animated; true when the player answered.
static bool AttemptConnect(DeviceJob& job) {
    job = DeviceJob();
    job.Command = JOB_CONNECT;
    StartDeviceWorker(job);
    AnimateUntilAnswered();
    WaitForSingleObject(BusyLock, INFINITE);
    ReleaseMutex(BusyLock);
    return job.Result == 0;
}

static bool AskRetry() {
    RefreshPanels();
    MessageBuilder box(BOX_KIND_NO_ANSWER, BOX_WARNING, "Connection");
    box.AddLine(MBusyTitle);
    box.AddLine(MPlayerLine);
    box.AddLine(MNoAnswer);
    box.AddButton(MRetry);
    box.AddButton(MCancel);
    int answer = box.Show();
    RefreshPanels();
    DeviceReady = false;
    return answer == 0;
}

static void KeepPlayerName(const char* name) {
    ZeroMemory(PlayerName, sizeof PlayerName);
    for (int i = 0; i < PLAYER_NAME_KEPT && name[i]; ++i) PlayerName[i] = name[i];
}

// A connect given up lets the player go, so that another program may use
// it at once; an open panel keeps the connection until it closes.
static bool GiveUpConnect() {
    if (!PlayerPanelsOpen()) DisconnectDevice();
    return false;
}

bool ConnectDevice() {
    SetLastError(0);
    MessageBuilder first(BOX_KIND_CONNECTING, 0, nullptr);
    first.ShowLines(BOX_KEEPBACKGROUND | BOX_DOWN | BOX_LEFTALIGN, MConnecting, -1);
    RefreshPanels();
    // The library is bound at the first connect, so that the host still
    // loads and lists the plugin where the player's software is missing.
    int opening = DeviceLibrary::Open();
    if (opening != LIBRARY_OPEN) {
        ShowLibraryMissing(opening);
        return false;
    }
    if (!OpenBusyLock()) {
        ShowBusyWarning();
        return false;
    }
    if (!Device && !(Device = DeviceLibrary::Create())) return GiveUpConnect();
    StartMonitorThread();
    DeviceJob job;
    while (!AttemptConnect(job))
        if (!AskRetry()) return GiveUpConnect();
    KeepPlayerName(job.Path);
    ++ConnectCount;
    DeviceReady = true;
    RefreshPanels();
    return true;
}

void DisconnectDevice() {
    if (BusyLock) {
        CloseHandle(BusyLock);
        BusyLock = nullptr;
    }
    if (Device) {
        DeviceLibrary::Destroy(Device);
        Device = nullptr;
    }
    DeviceReady = false;
}
