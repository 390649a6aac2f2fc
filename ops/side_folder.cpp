#include "ops/side_folder.h"

#include "core/format.h"
#include "core/local_files.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/failure_question.h"
#include "ui/message_builder.h"

enum { SIDE_FOLDER_TRIES = 100 };

static const char SIDE_PREFIX[] = "mpio-";
static const char SIDE_SUFFIX[] = ".tmp";

bool MakeNumberedFolder(const String& parent, const char* prefix, const char* suffix, String& made) {
    for (int n = 0; n < SIDE_FOLDER_TRIES; ++n) {
        char name[64];
        FormatText(name, sizeof name, "%s%lu-%d%s", prefix, GetCurrentProcessId(), n, suffix);
        made = parent + name;
        if (LocalMakeFolder(made)) return true;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

bool MakeSideFolder(const String& folder, String& side) { return MakeNumberedFolder(folder, SIDE_PREFIX, SIDE_SUFFIX, side); }

void RemoveSideFolder(const String& side, int titleId) {
    if (LocalRemoveFolder(side)) return;
    String reason = SystemErrorText(GetLastError());
    MessageBuilder box(0, "SideFolder");
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, titleId, MSideFolderLeft, side.Data(), reason.Data(), -1);
}

// Reads the digits at text into value; the text after them, or null when
// there are none or too many.
static const char* ReadNumber(const char* text, DWORD& value) {
    const char* p = text;
    value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (p - text >= 9) return nullptr;
        value = value * 10 + static_cast<DWORD>(*p - '0');
    }
    return p == text ? nullptr : p;
}

// The process whose side folder name is "mpio-<process>-<n>.tmp"; false
// for any other name.
static bool SideFolderProcess(const String& folderName, DWORD& process) {
    const char* name = folderName.Data();
    if (lstrlenA(name) < 5 || memcmp(name, SIDE_PREFIX, 5) != 0) return false;
    DWORD n;
    const char* p = ReadNumber(name + 5, process);
    if (!p || *p != '-') return false;
    p = ReadNumber(p + 1, n);
    return p && lstrcmpA(p, SIDE_SUFFIX) == 0;
}

// Only a process that is known to be gone: one that cannot be looked at
// for another reason may still be copying.
static bool ProcessEnded(DWORD process) {
    HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
    if (!handle) return GetLastError() == ERROR_INVALID_PARAMETER;
    bool ended = WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
    CloseHandle(handle);
    return ended;
}

// The plain files of a side folder, then the folder.
static void RemoveLeftFolder(const String& side) {
    for (LocalFind find(JoinPath(side, "*")); find.Found(); find.Next())
        if (!(find.Attributes() & FILE_ATTRIBUTE_DIRECTORY)) LocalDelete(JoinPath(side, find.Name()));
    LocalRemoveFolder(side);
}

void RemoveLeftSideFolders(const String& folder) {
    for (LocalFind find(folder + SIDE_PREFIX + "*" + SIDE_SUFFIX); find.Found(); find.Next()) {
        DWORD process;
        // A link of that name is no folder of a download: what it leads to stays.
        bool plainFolder = (find.Attributes() & FILE_ATTRIBUTE_DIRECTORY) &&
                           !(find.Attributes() & FILE_ATTRIBUTE_REPARSE_POINT);
        String name = find.Name();
        if (plainFolder && SideFolderProcess(name, process) && process != GetCurrentProcessId() &&
            ProcessEnded(process))
            RemoveLeftFolder(folder + name);
    }
}
