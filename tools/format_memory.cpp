#include "tools/format_memory.h"

#include "core/format.h"
#include "device/connection.h"
#include "device/device_job.h"
#include "device/device_panel.h"
#include "device/progress_routing.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/failure_question.h"
#include "ui/message_builder.h"

// What a cut format left is not known: the library may have cleared part
// of the memory. The re-read panel shows what is there.
static void TellFormatStopped() {
    MessageBuilder box(BOX_KIND_FORMAT_STOPPED, BOX_WARNING, "FormatStopped");
    box.AddLine(MFormat);
    box.AddLine(MFormatStopped);
    box.AddLine(MFormatStoppedLeft);
    box.AddButton(MOk);
    box.Show();
}

// One format on the worker, with its own progress; true when the player
// reported it done. Esc stops it as it stops a copy, after the host's
// interrupt question where the host asks one.
static bool RunFormat(DevicePanel* panel, int memory, const char* name) {
    TransferProgress& progress = panel->Progress;
    progress.Kind = ProgressFormat;
    progress.Name = name;
    Device->GetMemorySizes(&panel->InternalSize, &panel->InternalFree, &panel->ExternalSize, &panel->ExternalFree);
    progress.FileSize = progress.TotalSize =
        static_cast<unsigned>(memory == 1 ? panel->ExternalSize : panel->InternalSize);
    progress.FileDone = 0;
    progress.Cancelling = false;
    // Its own totals, so that the time left and the speed are the format's.
    progress.Start(false);
    ReadInterruptSetting(progress);

    DeviceJob job = {};
    job.Command = JOB_FORMAT;
    job.Memory = memory;
    job.Progress = &progress;
    AttachProgress(panel);
    RunWithWatcher(job);
    DetachProgress();
    if (job.Result == 0) return true;
    bool stopped = job.Cancelled;
    panel->LastFailure = DeviceFailure(stopped);
    if (stopped) TellFormatStopped();
    return false;
}

void FormatMemory(DevicePanel& panel, int memory) {
    if (!panel.EnsurePlayer()) return;
    const char* memoryName = GetMsg(memory == 1 ? MExternalMemory : MInternalMemory);
    char name[256];
    FormatText(name, sizeof name, "%s %s", GetMsg(MFormatting), memoryName);
    FailureQuestion failures(&panel, BOX_KIND_FORMAT_FAILURE, MFormat, false, false);
    failures.Run(MFailFormat, String(memoryName), [&] { return RunFormat(&panel, memory, name); });
    Device->GetMemorySizes(&panel.InternalSize, &panel.InternalFree, &panel.ExternalSize, &panel.ExternalFree);
    panel.ReadListing();
}
