#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source_files.h"

namespace {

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
