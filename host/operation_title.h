// The console title while an operation runs, and the host's own title again
// once it has ended.
#pragma once

// Sets the title; the first title of an operation keeps the host's own.
void ShowOperationTitle(const char* title);
// Gives the console the host's title back and clears the taskbar button.
// Each host layer calls it when a call of the host's that may have run an
// operation returns.
void EndOperationDisplay();
