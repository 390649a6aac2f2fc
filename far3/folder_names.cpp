/*
 * Walks the disk below the folders among the host's items with wide-character file functions, and
 * stops in a folder at the first name the ANSI code page cannot hold. MarkFoldersWithUnheldNames
 * builds a folder's path in one heap buffer; FindUnheld extends and cuts that same buffer as it
 * goes down and back up. A hit becomes the item's mark and its new name.
 */
#include "far3/folder_names.h"

#include "core/mem.h"
#include "far3/wide_text.h"

namespace {

// Deeper paths are beyond the shared walk's ANSI file functions too.
enum { PATH_ROOM = 1024 };

bool IsDots(const wchar_t* name) { return name[0] == L'.' && (!name[1] || (name[1] == L'.' && !name[2])); }

bool Unheld(const wchar_t* name) {
    bool unheld = false;
    AnsiFromWide(name, &unheld);
    return unheld;
}

// path holds length characters, a folder; found gets the first name below
// it that the code page cannot hold, from the character at from on.
bool FindUnheld(wchar_t* path, int length, int from, String& found) {
    // Room for the separator, the star and the closing null. A deeper folder counts as holding no
    // such name, so it adds no mark.
    if (length + 3 >= PATH_ROOM) return false;
    lstrcpyW(path + length, L"\\*");
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(path, &data);
    path[length] = 0;
    if (find == INVALID_HANDLE_VALUE) return false;
    bool hit = false;
    do {
        int nameLength = lstrlenW(data.cFileName);
        if (IsDots(data.cFileName) || length + 1 + nameLength >= PATH_ROOM) continue;
        path[length] = L'\\';
        lstrcpyW(path + length + 1, data.cFileName);
        if (Unheld(data.cFileName)) {
            found = AnsiFromWide(path + from);
            hit = true;
        } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            hit = FindUnheld(path, length + 1 + nameLength, from, found);
        }
        // Back to this folder's own path before the next name is joined on.
        path[length] = 0;
    } while (!hit && FindNextFileW(find, &data));
    FindClose(find);
    return hit;
}

bool IsFullPath(const wchar_t* name) { return (name[0] && name[1] == L':') || (name[0] == L'\\' && name[1] == L'\\'); }

}  // namespace

void MarkFoldersWithUnheldNames(const wchar_t* sourceFolder, const far3::PluginPanelItem* hostItems, PanelItem* items,
                                int count) {
    wchar_t* path = static_cast<wchar_t*>(MemAlloc(PATH_ROOM * sizeof(wchar_t)));
    if (!path) return;
    for (int i = 0; i < count; ++i) {
        const wchar_t* name = hostItems[i].FileName;
        if (items[i].unrepresentable || !(items[i].attributes & FILE_ATTRIBUTE_DIRECTORY) || !name) continue;
        path[0] = 0;
        // Where the reported part begins: C:\Music and Rock give C:\Music\Rock with from 9, so
        // found starts at Rock. A full name keeps 0.
        int from = 0;
        if (!IsFullPath(name) && sourceFolder && sourceFolder[0]) {
            // One character short, so that the separator still fits.
            lstrcpynW(path, sourceFolder, PATH_ROOM - 1);
            from = lstrlenW(path);
            if (path[from - 1] != L'\\') path[from++] = L'\\';
            path[from] = 0;
        }
        int length = lstrlenW(path) + lstrlenW(name);
        if (length >= PATH_ROOM) continue;
        lstrcatW(path, name);
        String found;
        if (FindUnheld(path, length, from, found)) {
            items[i].unrepresentable = true;
            items[i].name = found;
        }
    }
    MemFree(path);
}
