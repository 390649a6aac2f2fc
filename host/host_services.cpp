/*
 * Holds the service table, which StartPlugin must fill before GetMsg is called.
 */
#include "host/host_services.h"

PluginStartupInfo HostServices;

const char* GetMsg(int id) { return HostServices.GetMsg(HostServices.ModuleNumber, id); }
