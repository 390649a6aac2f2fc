// The console title while an operation runs, and the host's own title again
// once it has ended.
#pragma once

// Sets the title; the first title of an operation keeps the host's own.
void ShowOperationTitle(const char* title);

// The display of one call of the host's that may run an operation: when the
// outermost one ends, the console has the host's title again and the
// taskbar button is cleared. Each shared operation that a host layer hands
// such a call to holds one for its whole run, so that no layer has to.
class OperationDisplayScope {
public:
    OperationDisplayScope();
    ~OperationDisplayScope();
    OperationDisplayScope(const OperationDisplayScope&) = delete;
    OperationDisplayScope& operator=(const OperationDisplayScope&) = delete;
};
