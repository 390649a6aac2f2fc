/*
 * Makes temporary folders numbered by process, puts a mark in each side folder, and takes them
 * away again. MakeSideFolder builds on MakeNumberedFolder and hands back a folder only once its
 * mark is written. Folders left by earlier processes are found by name pattern, then by
 * attributes, exact name and mark, before anything in them is deleted.
 */
#include "ops/side_folder.h"

#include "core/format.h"
#include "core/local_files.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/failure_question.h"
#include "ops/side_folder_mark.h"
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
        // Only a taken name is worth the next number; another error ends the search at once and
        // stays as the last error for the caller.
        if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

bool MakeSideFolder(const String& folder, String& side) {
    if (!MakeNumberedFolder(folder, SIDE_PREFIX, SIDE_SUFFIX, side)) return false;
    if (WriteSideMark(side)) return true;
    // Removing the folder may change the last error, so the one from writing the mark is kept and
    // put back.
    DWORD error = GetLastError();
    LocalRemoveFolder(side);
    SetLastError(error);
    return false;
}

void RemoveSideFolder(const String& side, int titleId) {
    // The mark is a file inside the folder, so it goes before the folder itself.
    LocalDelete(JoinPath(side, SIDE_MARK_NAME));
    if (LocalRemoveFolder(side)) return;
    String reason = SystemErrorText(GetLastError());
    MessageBuilder box(BOX_KIND_SIDE_FOLDER_LEFT, 0, "SideFolder");
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, titleId, MSideFolderLeft, side.Data(), reason.Data(), -1);
}

// Whether the name is one of a side folder: "mpio-<process>-<n>.tmp".
static bool IsSideFolderName(const String& folderName) {
    const char* p = folderName.Data();
    if (lstrlenA(p) < 5 || memcmp(p, SIDE_PREFIX, 5) != 0) return false;
    p += 5;
    for (int number = 0; number < 2; ++number) {
        const char* digits = p;
        while (*p >= '0' && *p <= '9') ++p;
        // Ten digits hold the largest 32-bit number, 4294967295. In "mpio-1234-0.tmp" the first
        // round takes 1234 and its dash, the second takes 0 and leaves ".tmp".
        if (p == digits || p - digits > 10) return false;
        if (number == 0 && *p++ != '-') return false;
    }
    return lstrcmpA(p, SIDE_SUFFIX) == 0;
}

// The plain files of a side folder, then the folder.
static void RemoveLeftFolder(const String& side) {
    for (LocalFind find(JoinPath(side, "*")); find.Found(); find.Next())
        if (!(find.Attributes() & FILE_ATTRIBUTE_DIRECTORY)) LocalDelete(JoinPath(side, find.Name()));
    LocalRemoveFolder(side);
}

void RemoveLeftSideFolders(const String& folder) {
    for (LocalFind find(folder + SIDE_PREFIX + "*" + SIDE_SUFFIX); find.Found(); find.Next()) {
        // A link of that name is no folder of a download: what it leads to stays.
        bool plainFolder = (find.Attributes() & FILE_ATTRIBUTE_DIRECTORY) &&
                           !(find.Attributes() & FILE_ATTRIBUTE_REPARSE_POINT);
        String name = find.Name();
        if (plainFolder && IsSideFolderName(name) && MarkedByEndedProcess(folder + name)) RemoveLeftFolder(folder + name);
    }
}
