// AdvControl in FAR 3 mode: the host's version, and the taskbar progress
// (ACTL_SETPROGRESSSTATE, ACTL_SETPROGRESSVALUE, ACTL_PROGRESSNOTIFY),
// recorded as the plugin sets it. Any other command answers 0.
#include "farhost/far3_services.h"

#include "farhost/far3_host.h"
#include "farhost/host_state.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"

namespace {

std::string VersionText(const far3::VersionInfo& version) {
    return Format("%lu.%lu.%lu.%lu", version.Major, version.Minor, version.Revision, version.Build);
}

}  // namespace

// Returns a literal in each case, also for a number it does not know, so the result can go
// straight into a format string.
const char* TaskbarStateName(int state) {
    switch (state) {
    case far3::TBPS_NOPROGRESS: return "TBPS_NOPROGRESS";
    case far3::TBPS_INDETERMINATE: return "TBPS_INDETERMINATE";
    case far3::TBPS_NORMAL: return "TBPS_NORMAL";
    case far3::TBPS_ERROR: return "TBPS_ERROR";
    case far3::TBPS_PAUSED: return "TBPS_PAUSED";
    default: return "unknown";
    }
}

intptr_t WINAPI Far3AdvControl(const far3::UUID* pluginId, far3::ADVANCED_CONTROL_COMMANDS command, intptr_t param1,
                               void* param2) {
    CheckPluginId("AdvControl", pluginId);
    switch (command) {
    case far3::ACTL_GETFARMANAGERVERSION:
        // Without a place to write to, the version is only recorded and the answer is still TRUE.
        if (param2) *(far3::VersionInfo*)param2 = Far3.farVersion;
        Record.Event(Format("ADVCONTROL ACTL_GETFARMANAGERVERSION -> %s%s", VersionText(Far3.farVersion).c_str(),
                            Host.ThreadNote().c_str()));
        return TRUE;
    case far3::ACTL_SETPROGRESSSTATE:
        // The number is kept even when TaskbarStateName has no name for it. taskbarUsed is
        // separate because a state of TBPS_NOPROGRESS alone would not tell whether the plugin had
        // touched the taskbar.
        Far3.taskbarState = (int)param1;
        Far3.taskbarUsed = true;
        Record.Event(Format("ADVCONTROL ACTL_SETPROGRESSSTATE %s%s", TaskbarStateName((int)param1),
                            Host.ThreadNote().c_str()));
        return TRUE;
    case far3::ACTL_SETPROGRESSVALUE: {
        const far3::ProgressValue* value = (const far3::ProgressValue*)param2;
        // A shorter structure would have Completed or Total read beyond its end. A longer one is
        // accepted, as the members used here come within the known size. When refused, taskbarUsed
        // keeps its value.
        if (!value || value->StructSize < sizeof *value) {
            Record.Shown("HOST WARNING ACTL_SETPROGRESSVALUE without a ProgressValue of its size (answered 0)");
            return FALSE;
        }
        // The value goes into the record only; taskbarState is left as the last state command set
        // it.
        Far3.taskbarUsed = true;
        Record.Event(Format("ADVCONTROL ACTL_SETPROGRESSVALUE %llu/%llu%s", value->Completed, value->Total,
                            Host.ThreadNote().c_str()));
        return TRUE;
    }
    case far3::ACTL_PROGRESSNOTIFY:
        Record.Event("ADVCONTROL ACTL_PROGRESSNOTIFY" + Host.ThreadNote());
        return TRUE;
    // Shown in the transcript, so a plugin that relies on a command this host lacks can be
    // noticed, while the plugin itself just gets 0.
    default:
        Record.Shown(Format("UNSUPPORTED ADVCONTROL command %d -> 0%s", (int)command, Host.ThreadNote().c_str()));
        return 0;
    }
}
