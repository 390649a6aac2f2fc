// The scratch folder of one benchmark run, under the temporary folder:
// players, downloads and host records. Everything in it goes with it.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

class WorkFolder {
public:
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // With a trailing backslash.
    const std::string& Path() const { return path; }
    // An empty sub-folder (emptied when it exists), without a trailing backslash.
    std::string Fresh(const std::string& name) const;

private:
    std::string path;
};

void RemoveTree(const std::string& folder);
void EmptyFolder(const std::string& folder);

struct LocalFile {
    std::string name;
    uint64_t size;
};

// The plain files of a folder, by name.
std::vector<LocalFile> ListFolder(const std::string& folder);
