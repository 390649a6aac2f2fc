/*
 * Each call turns its path into UTF-16 for the length of one system call and reports a failed
 * conversion like a failure of the call itself. Answers that are paths come back through a buffer
 * sized by a first call and are turned into the plugin's text again. A second group of functions
 * translates between that text and the single-byte form the device library takes. LocalFind walks
 * a folder, holding the search handle from its constructor to its destructor.
 */
#include "core/local_files.h"

#include "core/mem.h"
#include "core/text_form.h"

HANDLE LocalOpen(const String& path, DWORD access, DWORD share, DWORD creation, DWORD flags) {
    WideText wide(path);
    if (!wide.Get()) return INVALID_HANDLE_VALUE;
    // Null security attributes keep the handle from being inherited by child processes. The caller
    // closes it; failure is INVALID_HANDLE_VALUE, not null.
    return CreateFileW(wide.Get(), access, share, nullptr, creation, flags, nullptr);
}

DWORD LocalAttributes(const String& path) {
    WideText wide(path);
    return wide.Get() ? GetFileAttributesW(wide.Get()) : INVALID_FILE_ATTRIBUTES;
}

// Folders count as well as files, and a path whose attributes cannot be read counts as absent.
bool LocalExists(const String& path) { return LocalAttributes(path) != INVALID_FILE_ATTRIBUTES; }

bool LocalAttributeData(const String& path, WIN32_FILE_ATTRIBUTE_DATA& data) {
    WideText wide(path);
    return wide.Get() && GetFileAttributesExW(wide.Get(), GetFileExInfoStandard, &data);
}

bool LocalMakeFolder(const String& path) {
    WideText wide(path);
    // Makes the last folder of the path only: its parent must exist, and a folder already there
    // gives false.
    return wide.Get() && CreateDirectoryW(wide.Get(), nullptr);
}

bool LocalRemoveFolder(const String& path) {
    WideText wide(path);
    // The system removes only an empty folder, so its contents must go first.
    return wide.Get() && RemoveDirectoryW(wide.Get());
}

bool LocalDelete(const String& path) {
    WideText wide(path);
    return wide.Get() && DeleteFileW(wide.Get());
}

bool LocalMove(const String& from, const String& to, DWORD flags) {
    WideText wideFrom(from), wideTo(to);
    // Without MOVEFILE_REPLACE_EXISTING in flags, an existing target makes the move fail.
    return wideFrom.Get() && wideTo.Get() && MoveFileExW(wideFrom.Get(), wideTo.Get(), flags);
}

bool LocalCopy(const String& from, const String& to, bool failIfExists) {
    WideText wideFrom(from), wideTo(to);
    return wideFrom.Get() && wideTo.Get() && CopyFileW(wideFrom.Get(), wideTo.Get(), failIfExists);
}

// A wide call's answer that fills a buffer: the size it asks for first.
template <typename Call>
static bool WideAnswer(Call call, String& result) {
    // Asked without a buffer, the call returns the size with the terminator; when it succeeds
    // below, it returns the length without it. A path of 4 characters gives 5 here and 4 there.
    DWORD size = call(nullptr, 0);
    if (size == 0) return false;
    wchar_t* buffer = static_cast<wchar_t*>(MemAlloc((size + 1) * sizeof(wchar_t)));
    if (!buffer) return false;
    DWORD length = call(buffer, size + 1);
    // A length above size means the answer grew between the two calls and did not fit; result then
    // stays as it was.
    bool got = length > 0 && length <= size;
    if (got) result = TextFromWide(buffer, static_cast<int>(length));
    MemFree(buffer);
    return got;
}

bool LocalFullPath(const String& path, String& full) {
    WideText wide(path);
    if (!wide.Get()) return false;
    return WideAnswer([&](wchar_t* buffer, DWORD size) { return GetFullPathNameW(wide.Get(), size, buffer, nullptr); },
                      full);
}

bool LocalFreeSpace(const String& folder, ULONGLONG& available) {
    WideText wide(folder);
    ULARGE_INTEGER free;
    if (!wide.Get() || !GetDiskFreeSpaceExW(wide.Get(), &free, nullptr, nullptr)) return false;
    // The bytes open to the calling user, which a quota can make fewer than the disk has free.
    available = free.QuadPart;
    return true;
}

String LocalTempFolder() {
    String folder;
    if (!WideAnswer([](wchar_t* buffer, DWORD size) { return GetTempPathW(size, buffer); }, folder)) return String();
    folder.AddBackslash();
    return folder;
}

// Asked anew at each use, since SetFileApisToOEM can switch the process's code page while it runs.
static UINT FileApiCodePage() { return AreFileApisANSI() ? CP_ACP : CP_OEMCP; }

// The path in the file functions' code page, exactly; false where a
// character has no place there.
static bool FileApiForm(const wchar_t* wide, String& form) {
    UINT codePage = FileApiCodePage();
    form = String();
    BOOL usedDefault = FALSE;
    // Best-fit mapping is off because a look-alike letter would name another file; a character
    // without an exact match sets usedDefault instead. The length of -1 makes size count the
    // terminator.
    int size = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, -1, nullptr, 0, nullptr, &usedDefault);
    if (size <= 0 || usedDefault) return false;
    char* bytes = static_cast<char*>(MemAlloc(size));
    if (!bytes) return false;
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, -1, bytes, size, nullptr, &usedDefault);
    if (!usedDefault) form = String(bytes);
    MemFree(bytes);
    return !usedDefault;
}

bool LibraryPathOf(const String& path, String& libraryPath, bool* exact) {
    if (exact) *exact = false;
    WideText wide(path);
    if (!wide.Get()) return false;
    if (FileApiForm(wide.Get(), libraryPath)) {
        if (exact) *exact = true;
        return true;
    }
    // This looks the path up on disk, so a file still to be created has no short form to fall back
    // on.
    DWORD size = GetShortPathNameW(wide.Get(), nullptr, 0);
    if (size == 0) return false;
    wchar_t* shortForm = static_cast<wchar_t*>(MemAlloc((size + 1) * sizeof(wchar_t)));
    if (!shortForm) return false;
    DWORD length = GetShortPathNameW(wide.Get(), shortForm, size + 1);
    // The short form is checked as strictly as the path itself: where the system keeps no short
    // name, it can still hold the characters that failed above.
    bool held = length > 0 && length <= size && FileApiForm(shortForm, libraryPath);
    MemFree(shortForm);
    return held;
}

String TextFromLibraryPath(const String& libraryPath) {
    int length = libraryPath.Length();
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
    if (length == 0) return String();
    int units = MultiByteToWideChar(FileApiCodePage(), 0, libraryPath.Data(), length, nullptr, 0);
    if (units <= 0) return String();
    wchar_t* wide = static_cast<wchar_t*>(MemAlloc((units + 1) * sizeof(wchar_t)));
    if (!wide) return String();
    MultiByteToWideChar(FileApiCodePage(), 0, libraryPath.Data(), length, wide, units);
    String text = TextFromWide(wide, units);
    MemFree(wide);
    return text;
}

LocalFind::LocalFind(const String& pattern) : handle(INVALID_HANDLE_VALUE), found(false), error(0), data() {
    WideText wide(pattern);
    // The first entry is read here already: callers look at it before their first Next.
    if (wide.Get()) handle = FindFirstFileW(wide.Get(), &data);
    found = handle != INVALID_HANDLE_VALUE;
    if (!found) error = wide.Get() ? GetLastError() : ERROR_NOT_ENOUGH_MEMORY;
}

LocalFind::~LocalFind() {
    if (handle != INVALID_HANDLE_VALUE) FindClose(handle);
}

bool LocalFind::Next() {
    // Once false, found stays false and the system is not asked again; the end of the folder and a
    // failed read both stop the walk.
    found = found && FindNextFileW(handle, &data);
    return found;
}

String LocalFind::Name() const { return TextFromWide(data.cFileName); }

bool LocalFind::IsDots() const {
    const wchar_t* name = data.cFileName;
    // Matches "." and ".." alone; names such as ".git" or "..a" are ordinary entries.
    return name[0] == L'.' && (!name[1] || (name[1] == L'.' && !name[2]));
}
