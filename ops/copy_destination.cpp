#include "ops/copy_destination.h"

#include "core/local_files.h"
#include "core/text_form.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/failure_question.h"
#include "ui/message_builder.h"

static bool IsSlash(char c) { return c == '\\' || c == '/'; }

// "X:\...", "X:/..." or "\\server\share\...": nothing to take it from.
static bool IsAbsolute(const char* path) {
    if (IsSlash(path[0]) && IsSlash(path[1])) return true;
    return path[0] && path[1] == ':' && IsSlash(path[2]);
}

// What the user typed without the blanks around it and the quotes that the
// host's own dialogs accept around a path.
static String TypedPath(const char* typed) {
    while (*typed == ' ') ++typed;
    int length = lstrlenA(typed);
    while (length > 0 && typed[length - 1] == ' ') --length;
    if (length >= 2 && typed[0] == '"' && typed[length - 1] == '"') return String(typed + 1, length - 2);
    return String(typed, length);
}

// The drive or share part of a full path: "X:" or "\\server\share".
static String RootOf(const String& path) {
    const char* text = path.Data();
    if (!(IsSlash(text[0]) && IsSlash(text[1]))) return String(text, path.Length() >= 2 && text[1] == ':' ? 2 : 0);
    int slashes = 0, i = 2;
    for (; text[i]; ++i)
        if (IsSlash(text[i]) && ++slashes == 2) break;
    return String(text, i);
}

bool ResolveDestination(const char* proposed, const char* typed, String& folder) {
    String path = TypedPath(typed);
    String base(proposed);
    bool unchanged = path.Length() == 0 || path.Equals(base.Data());
    if (unchanged) path = base;
    if (path.Length() == 0) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    // "X:name" is relative to that drive's own current folder, as Windows
    // takes it; everything else relative comes from the proposed folder.
    bool driveRelative = path.Data()[0] && path.Data()[1] == ':';
    if (!unchanged && !IsAbsolute(path.Data()) && !driveRelative && base.Length() > 0)
        path = IsSlash(path.Data()[0]) ? RootOf(base) + path : JoinPath(base, path);
    if (!LocalFullPath(path, folder)) return false;
    // The host's buffer takes back no longer path, and the system's calls
    // take none.
    if (TextColumns(folder.Data()) >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    return true;
}

static bool IsFolder(const String& path, DWORD& error) {
    DWORD attributes = LocalAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = GetLastError();
        return false;
    }
    error = attributes & FILE_ATTRIBUTE_DIRECTORY ? 0 : ERROR_DIRECTORY;
    return error == 0;
}

// Makes path with what is missing above it; a file on the way is told as a
// file only when it is the destination itself.
static bool MakeFolder(const String& path, bool destination) {
    DWORD error = 0;
    if (path.Length() == 0 || IsFolder(path, error)) return true;
    if (error == ERROR_DIRECTORY) {
        SetLastError(destination ? ERROR_DIRECTORY : ERROR_PATH_NOT_FOUND);
        return false;
    }
    int parent = path.Length() - 1;
    while (parent > 0 && !IsSlash(path.Data()[parent])) --parent;
    // A drive or share root that is not there cannot be made.
    if (parent > RootOf(path).Length() && !MakeFolder(String(path.Data(), parent), false)) return false;
    if (LocalMakeFolder(path)) return true;
    DWORD notMade = GetLastError();
    // Made meanwhile by someone else is as good.
    if (IsFolder(path, error)) return true;
    SetLastError(error == ERROR_DIRECTORY && destination ? ERROR_DIRECTORY : notMade);
    return false;
}

bool MakeDestination(const String& folder) {
    int length = folder.Length();
    while (length > 0 && IsSlash(folder.Data()[length - 1])) --length;
    return MakeFolder(String(folder.Data(), length), true);
}

void ShowDestinationRefused(const String& folder, DWORD error, int titleId) {
    MessageBuilder box(BOX_KIND_DESTINATION_REFUSED, 0, "CopyDestination");
    if (error == ERROR_DIRECTORY) {
        box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, titleId, MDestinationIsFile, folder.Data(), -1);
        return;
    }
    String reason = SystemErrorText(error);
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, titleId, MDestinationNotMade, folder.Data(), reason.Data(), -1);
}
