// Formatting one memory of the player.
#include "core/format.h"
#include "device/connection.h"
#include "device/device_job.h"
#include "device/device_panel.h"
#include "device/progress_routing.h"
#include "host/host_services.h"
#include "host/messages.h"

void DevicePanel::FormatMemory(int memory) {
    if (!EnsureDevice()) return;
    char name[256];
    FormatText(name, sizeof name, "%s %s", GetMsg(MFormatting),
               GetMsg(memory == 1 ? MExternalMemory : MInternalMemory));
    Progress.Kind = ProgressFormat;
    Progress.Name = name;
    Device->GetMemorySizes(&InternalSize, &InternalFree, &ExternalSize, &ExternalFree);
    Progress.FileSize = Progress.TotalSize = static_cast<unsigned>(memory == 1 ? ExternalSize : InternalSize);
    Progress.FileDone = 0;
    // Its own totals, so that the time left and the speed are the format's.
    Progress.TotalDone = 0;
    Progress.Cancelling = false;
    GetLocalTime(&Progress.StartTime);

    DeviceJob job = {};
    job.Command = JOB_FORMAT;
    job.Memory = memory;
    // No watcher: Esc does not abort a format.
    AttachProgress(this);
    if (StartDeviceWorker(job)) WaitForDeviceWorker(INFINITE);
    DetachProgress();
    Device->GetMemorySizes(&InternalSize, &InternalFree, &ExternalSize, &ExternalFree);
    ReadListing();
}
