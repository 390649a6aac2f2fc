/*
 * Creates, empties and removes the folders of a benchmark run and lists their files, all through
 * one directory walk that calls a visitor per entry. EmptyFolder and RemoveTree call each other to
 * go down a tree: contents go first, because RemoveDirectoryA takes only an empty folder. Both add
 * the backslash themselves, so WorkFolder cuts the one its path ends in.
 */
#include "bench/work_folder.h"

#include <windows.h>

#include <algorithm>

namespace {

template <class Visit>
void ForEachEntry(const std::string& folder, Visit visit) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = data.cFileName;
        // Every folder lists itself and its parent; visiting them would send EmptyFolder round in
        // circles or up out of the tree.
        if (name != "." && name != "..") visit(name, data);
    } while (FindNextFileA(find, &data));
    FindClose(find);
}

}  // namespace

// The process id keeps runs apart, but Windows uses ids again, so a folder left under the same one
// goes first.
WorkFolder::WorkFolder() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    path = std::string(temp) + "mpio_bench_" + std::to_string(GetCurrentProcessId()) + "\\";
    RemoveTree(path.substr(0, path.size() - 1));
    CreateDirectoryA(path.c_str(), nullptr);
}

WorkFolder::~WorkFolder() { RemoveTree(path.substr(0, path.size() - 1)); }

std::string WorkFolder::Fresh(const std::string& name) const {
    std::string folder = path + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    EmptyFolder(folder);
    return folder;
}

void EmptyFolder(const std::string& folder) {
    ForEachEntry(folder, [&](const std::string& name, const WIN32_FIND_DATAA& data) {
        std::string child = folder + "\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            RemoveTree(child);
        else
            DeleteFileA(child.c_str());
    });
}

void RemoveTree(const std::string& folder) {
    EmptyFolder(folder);
    RemoveDirectoryA(folder.c_str());
}

std::vector<LocalFile> ListFolder(const std::string& folder) {
    std::vector<LocalFile> files;
    ForEachEntry(folder, [&](const std::string& name, const WIN32_FIND_DATAA& data) {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return;
        // High 1 and low 5 give 4294967301; the cast comes first because a 32-bit value cannot be
        // shifted by 32.
        files.push_back({name, (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow});
    });
    std::sort(files.begin(), files.end(), [](const LocalFile& a, const LocalFile& b) { return a.name < b.name; });
    return files;
}
