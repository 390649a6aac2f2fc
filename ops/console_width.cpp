#include "ops/console_width.h"

#include <windows.h>

// Without a readable screen buffer (no console) names are cut as for the
// usual 80 columns rather than to nothing.
enum { USUAL_WIDTH = 80 };

int ConsoleWidth() {
    HANDLE console = CreateFileA("CONOUT$", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    BOOL read = console != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(console, &info);
    if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
    return read ? info.srWindow.Right - info.srWindow.Left : USUAL_WIDTH;
}
