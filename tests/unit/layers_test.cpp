#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source_files.h"

namespace {

// The layers depend one way: the host interface lies below the shared code,
// the device layer routes the library's messages but draws nothing, the file
// operations run no tool. Each host's folder is the frame on top: it reaches
// the shared layers and its own files, never another host's, and no shared
// folder reaches a host's folder. The channel serves the device layer's
// library interface from below, and the device process is a program of its
// own over the channel and the library's binding; neither sees a host.
TEST(Layers, ALayerIncludesOnlyItselfAndTheLayersBelowIt) {
    struct Case {
        const char* folder;
        std::vector<const char*> below;
    } cases[] = {
        {"core", {}},
        {"host", {"core"}},
        {"ui", {"core", "host"}},
        {"device", {"core", "host", "ui"}},
        {"ops", {"core", "host", "ui", "device"}},
        {"tools", {"core", "host", "ui", "device", "ops"}},
        {"far1", {"core", "host", "ui", "device", "ops", "tools"}},
        {"far3", {"core", "host", "ui", "device", "ops", "tools"}},
        {"channel", {"core", "device"}},
        {"device_process", {"core", "device", "channel"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> files = FilesOf(c.folder);
        EXPECT_FALSE(files.empty()) << "no files in " << SourcePath(c.folder);
        for (const std::string& file : files) {
            std::string relative = std::string(c.folder) + "/" + file;
            std::vector<std::string> lines = Lines(ReadBytes(SourcePath(relative.c_str())));
            for (const std::string& line : lines) {
                const std::string start = "#include \"";
                if (line.rfind(start, 0) != 0) continue;
                std::string layer = line.substr(start.size(), line.find('/', start.size()) - start.size());
                bool allowed = layer == c.folder;
                for (const char* below : c.below) allowed |= layer == below;
                EXPECT_TRUE(allowed) << relative << " reaches into " << layer << "/: " << line;
            }
        }
    }
}

}  // namespace
