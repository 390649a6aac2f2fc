#include "host/host.h"

HostInterface* CurrentHost;

const char* GetMsg(int id) { return CurrentHost->GetMsg(id); }

String HostTextFromAnsi(const String& ansi) { return CurrentHost->TextFromAnsi(ansi); }

String AnsiFromHostText(const String& text) { return CurrentHost->AnsiFromText(text); }
