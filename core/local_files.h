// Local files by paths in the plugin's text, through the system's wide
// calls: a path that no code page holds works as well as any other. The
// path becomes UTF-16 here, and nowhere else.
#pragma once

#include <windows.h>

#include "core/string.h"

HANDLE LocalOpen(const String& path, DWORD access, DWORD share, DWORD creation, DWORD flags = 0);
// INVALID_FILE_ATTRIBUTES when the path names nothing.
DWORD LocalAttributes(const String& path);
bool LocalExists(const String& path);
bool LocalAttributeData(const String& path, WIN32_FILE_ATTRIBUTE_DATA& data);
bool LocalMakeFolder(const String& path);
bool LocalRemoveFolder(const String& path);
bool LocalDelete(const String& path);
bool LocalMove(const String& from, const String& to, DWORD flags);
bool LocalCopy(const String& from, const String& to, bool failIfExists);
// The full form of path, against the current folder; false when the system
// cannot make one.
bool LocalFullPath(const String& path, String& full);
bool LocalFreeSpace(const String& folder, ULONGLONG& available);
// The user's temporary folder, with a backslash at its end; empty when the
// system names none.
String LocalTempFolder();

// The path as the device library takes it: in the code page of the
// process's single-byte file functions, which the library calls. Where a
// name on the path has no place in that code page, the path's short form,
// where the system keeps one. False when neither holds the path: the path
// must exist for its short form. exact, when given, tells whether the
// path went over as it stands.
bool LibraryPathOf(const String& path, String& libraryPath, bool* exact = nullptr);
// A path in the library's form (one it wrote to, say) in the plugin's text.
String TextFromLibraryPath(const String& libraryPath);

// The entries of a folder, one after the other.
class LocalFind {
public:
    // pattern: a folder joined with "*", or a name with wildcards.
    explicit LocalFind(const String& pattern);
    ~LocalFind();
    LocalFind(const LocalFind&) = delete;
    LocalFind& operator=(const LocalFind&) = delete;

    // Whether an entry is there to read.
    bool Found() const { return found; }
    // The system's reason when the first look found nothing.
    DWORD Error() const { return error; }
    bool Next();

    String Name() const;
    DWORD Attributes() const { return data.dwFileAttributes; }
    ULONGLONG Size() const { return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow; }
    bool IsDots() const;

private:
    HANDLE handle;
    bool found;
    DWORD error;
    WIN32_FIND_DATAW data;
};
