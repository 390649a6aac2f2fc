#include "host/operation_title.h"

#include "host/host.h"

// Read as the console holds it, in UTF-16: a host whose title has letters
// outside the code pages gets them back whole.
static wchar_t HostTitle[1024];
static volatile bool HostTitleKept;
// The scopes open on the host's thread: a tool that opens a panel first
// ends its display once, after the tool.
static int OpenScopes;

void ShowOperationTitle(const char* title) {
    if (!HostTitleKept) {
        HostTitle[0] = 0;
        GetConsoleTitleW(HostTitle, sizeof HostTitle / sizeof *HostTitle);
        HostTitleKept = true;
    }
    CurrentHost->SetTitle(title);
}

static void EndOperationDisplay() {
    if (HostTitleKept) {
        SetConsoleTitleW(HostTitle);
        HostTitleKept = false;
    }
    CurrentHost->SetProgress(TASKBAR_NONE, 0, 0);
}

OperationDisplayScope::OperationDisplayScope() { ++OpenScopes; }

OperationDisplayScope::~OperationDisplayScope() {
    if (--OpenScopes == 0) EndOperationDisplay();
}
