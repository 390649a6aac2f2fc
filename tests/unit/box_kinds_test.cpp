#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "source_files.h"

namespace {

// A kind that no box names would be listed for macro writers, GUID and
// all, for a box that does not exist.
TEST(BoxKinds, EveryKindNamesABoxOfThePlugin) {
    std::string list = ReadBytes(SourcePath("host/box_kinds.h"));
    std::vector<std::string> kinds;
    static const std::regex kind("\\b(BOX_KIND_\\w+),");
    for (std::sregex_iterator it(list.begin(), list.end(), kind), end; it != end; ++it)
        if ((*it)[1] != "BOX_KIND_COUNT") kinds.push_back((*it)[1]);
    ASSERT_GT(kinds.size(), 40u);
    std::string source;
    for (const char* folder : {"core", "host", "ui", "device", "ops", "tools"})
        for (const std::string& name : FilesOf(folder))
            if (std::string(folder) + "/" + name != "host/box_kinds.h")
                source += ReadBytes(SourcePath((std::string(folder) + "/" + name).c_str()));
    for (const std::string& name : kinds) {
        std::regex named("\\b" + name + "\\b");
        EXPECT_TRUE(std::regex_search(source, named)) << name << " is shown by no box";
    }
}

}  // namespace
