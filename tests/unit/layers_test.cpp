#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "source_files.h"

namespace {

std::vector<std::string> FilesOf(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE walk = FindFirstFileA(SourcePath((folder + "/*").c_str()).c_str(), &found);
    if (walk == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(walk, &found));
    FindClose(walk);
    return names;
}

// The layers depend one way: the device layer routes the library's messages
// but draws nothing, the file operations run no tool. The host layer is the
// frame and may reach every layer.
TEST(Layers, ALayerIncludesNothingOfTheLayersAboveIt) {
    struct Case {
        const char* folder;
        std::vector<const char*> above;
    } cases[] = {
        {"core", {"host", "ui", "device", "ops", "tools"}},
        {"ui", {"device", "ops", "tools"}},
        {"device", {"ops", "tools"}},
        {"ops", {"tools"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> files = FilesOf(c.folder);
        EXPECT_FALSE(files.empty()) << "no files in " << SourcePath(c.folder);
        for (const std::string& file : files) {
            std::string relative = std::string(c.folder) + "/" + file;
            std::vector<std::string> lines = Lines(ReadBytes(SourcePath(relative.c_str())));
            for (const std::string& line : lines)
                for (const char* layer : c.above) {
                    bool includes = line.rfind(std::string("#include \"") + layer + "/", 0) == 0;
                    EXPECT_FALSE(includes) << relative << " reaches up into " << layer << "/: " << line;
                }
        }
    }
}

}  // namespace
