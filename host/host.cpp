/*
 * Defines the current host's pointer, which must be set before GetMsg is called.
 */
#include "host/host.h"

HostInterface* CurrentHost;

const char* GetMsg(int id) { return CurrentHost->GetMsg(id); }

