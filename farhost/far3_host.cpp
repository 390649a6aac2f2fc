/*
 * Holds the one global FAR 3 state that the driver and the services share, compares a service
 * caller's GUID with the plugin's, and reads a version from text.
 */
#include "farhost/far3_host.h"

#include <stdio.h>

#include "farhost/host_state.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"
#include "farhost/wide_text.h"

Far3Host Far3;

void CheckPluginId(const char* service, const far3::UUID* pluginId) {
    if (!pluginId || !IsEqualGUID(*pluginId, Far3.pluginGuid))
        Record.Shown(Format("HOST WARNING %s called with the plugin GUID %s, not this plugin's %s%s", service,
                            pluginId ? GuidText(*pluginId).c_str() : "(null)", GuidText(Far3.pluginGuid).c_str(),
                            Host.ThreadNote().c_str()));
}

bool ParseFar3Version(const std::string& text, far3::VersionInfo& version) {
    unsigned major, minor, revision, build;
    char rest;
    // The trailing %c must fail to match: "3.0.0.6727" reads 4 values, "3.0.0.6727x" reads 5 and
    // is refused.
    if (sscanf(text.c_str(), "%u.%u.%u.%u%c", &major, &minor, &revision, &build, &rest) != 4) return false;
    version = far3::MAKEFARVERSION(major, minor, revision, build, far3::VS_RELEASE);
    return true;
}
