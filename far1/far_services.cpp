/*
 * Holds the host's service table, zero-filled until start-up copies it in.
 */
#include "far1/far_services.h"

PluginStartupInfo HostServices;
