// The FAR 3 host's calls on the player's panel: each takes the host's
// items over, hands its folders on in the plugin's text, runs the shared
// operation, writes the selection back and clears the taskbar button.
#pragma once

#include "far3/far3_api.h"

// The shared modes of the host's OpMode.
int OperationMode(far3::OPERATION_MODES opMode);

intptr_t GetHostFiles(far3::GetFilesInfo& info);
intptr_t PutHostFiles(const far3::PutFilesInfo& info);
intptr_t DeleteHostFiles(const far3::DeleteFilesInfo& info);
intptr_t ProcessHostInput(const far3::ProcessPanelInputInfo& info);
