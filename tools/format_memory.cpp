#include "tools/format_memory.h"

#include "core/format.h"
#include "device/connection.h"
#include "device/device_job.h"
#include "device/device_panel.h"
#include "device/progress_routing.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/failure_question.h"

// One format on the worker, with its own progress; true when the player
// reported it done.
static bool RunFormat(DevicePanel* panel, int memory, const char* name) {
    panel->Progress.Kind = ProgressFormat;
    panel->Progress.Name = name;
    Device->GetMemorySizes(&panel->InternalSize, &panel->InternalFree, &panel->ExternalSize, &panel->ExternalFree);
    panel->Progress.FileSize = panel->Progress.TotalSize =
        static_cast<unsigned>(memory == 1 ? panel->ExternalSize : panel->InternalSize);
    panel->Progress.FileDone = 0;
    // Its own totals, so that the time left and the speed are the format's.
    panel->Progress.TotalDone = 0;
    panel->Progress.Cancelling = false;
    panel->Progress.Start(false);

    DeviceJob job = {};
    job.Command = JOB_FORMAT;
    job.Memory = memory;
    // No watcher: Esc does not abort a format.
    AttachProgress(panel);
    if (StartDeviceWorker(job)) WaitForDeviceWorker(INFINITE);
    DetachProgress();
    if (job.Result == 0) return true;
    panel->LastFailure = DeviceFailure(false);
    return false;
}

void FormatMemory(DevicePanel& panel, int memory) {
    if (!panel.EnsurePlayer()) return;
    const char* memoryName = GetMsg(memory == 1 ? MExternalMemory : MInternalMemory);
    char name[256];
    FormatText(name, sizeof name, "%s %s", GetMsg(MFormatting), memoryName);
    FailureQuestion failures(&panel, MFormat, false, false);
    failures.Run(MFailFormat, String(memoryName), [&] { return RunFormat(&panel, memory, name); });
    Device->GetMemorySizes(&panel.InternalSize, &panel.InternalFree, &panel.ExternalSize, &panel.ExternalFree);
    panel.ReadListing();
}
