#include "sim/library_call.h"

#include <string>

#include "sim/player_folder.h"
#include "sim/session.h"
#include "sim/win_handle.h"

static volatile LONG CallsInside;
// The call that came in last; only for the note.
static const char* volatile CallRunning;

static void NoteMisuse(const std::string& line) {
    std::string folder = PlayerFolder();
    if (folder.empty()) return;
    WinHandle file(CreateFileW(MisusePath(folder).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string text = line + "\n";
    DWORD written;
    if (file.Ok()) WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

LibraryCall::LibraryCall(const char* name) {
    const char* other = CallRunning;
    // Of two calls that meet, the second to come in counts both.
    if (InterlockedIncrement(&CallsInside) > 1)
        NoteMisuse(std::string(name) + " while " + (other ? other : "another call") + " ran");
    CallRunning = name;
}

LibraryCall::~LibraryCall() { InterlockedDecrement(&CallsInside); }
