#include <gtest/gtest.h>

#include "host/messages.h"
#include "player_fixture.h"
#include "transcript_text.h"

namespace {

// The destination typed into the copy dialog, read as FAR's own copy reads
// it: from the folder FAR proposed ("out" here), never from the drive's
// root or the process's current folder. Each row: what the field holds
// (with <dir> for the work folder), where the copy lands ("" for nowhere)
// and the message of a refused destination.
struct DestinationCase {
    const char* typed;
    const char* lands;
    int refused;
};

class CopyDestination : public OnBothBuilds<PlayerTest> {
protected:
    std::string Typed(const char* typed) {
        std::string text = typed;
        size_t at = text.find("<dir>");
        if (at != std::string::npos) text.replace(at, 5, folder);
        std::string word;  // a quote inside quotes is written twice
        for (char ch : text) word += ch == '"' ? std::string(2, ch) : std::string(1, ch);
        return "\"2=" + word + "\"";
    }
};

TEST_P(CopyDestination, IsTakenFromTheProposedFolderAndToldBeforeAnythingIsFetched) {
    // Beyond the system's path limit: refused whole, never cut to a folder
    // that can be made.
    const std::string tooLong = "<dir>long\\" + std::string(230, 'a');
    const DestinationCase cases[] = {
        {"", "out", 0},
        {"   ", "out", 0},
        {".", "out", 0},
        {"sub", "out\\sub", 0},
        {"sub\\deeper\\", "out\\sub\\deeper", 0},
        {"..\\beside", "beside", 0},
        {"\"quoted\"", "out\\quoted", 0},
        {"<dir>typed", "typed", 0},
        {"taken.txt", "", MDestinationIsFile},
        {"taken.txt\\below", "", MDestinationNotMade},
        {"<dir>out\\bad|name", "", MDestinationNotMade},
        {tooLong.c_str(), "", MDestinationNotMade},
    };
    std::string name = "dest-" + unique + ".mp3";
    std::string root = folder.substr(0, 3);
    for (bool move : {false, true}) {
        for (const DestinationCase& c : cases) {
            SCOPED_TRACE(std::string(move ? "move to '" : "copy to '") + c.typed + "'");
            player = Player();
            player.memories[0].capacity = 8u << 20;
            AddFile(0, name, 700);
            std::string content = Content(0, player.memories[0].files[0]);
            Write("out\\taken.txt", "mine");
            HostRun run = Play("open disks\ncursor 1\nanswer dialog 4 set " + Typed(c.typed) + "\nget out" +
                               (move ? " move" : "") + "\n");
            ASSERT_EQ(run.exitCode, 0) << run.transcript;
            std::string lands = c.lands;
            EXPECT_EQ(CallResult(run, "GetFiles"), lands.empty() ? "-> 0" : "-> 1") << run.transcript;
            EXPECT_EQ(GetFileAttributesA((root + name).c_str()), INVALID_FILE_ATTRIBUTES) << "copied to the root";
            DeleteFileA((root + name).c_str());
            EXPECT_EQ(ReadLocal("out\\taken.txt"), "mine");
            if (lands.empty()) {
                EXPECT_TRUE(run.InOrder({"MESSAGE ", "help=\"CopyDestination\"", Quoted(Msg(c.refused))}))
                    << run.transcript;
                EXPECT_EQ(run.transcript.find("PROGRESS ", run.transcript.find("SCRIPT 4")), std::string::npos) << run.transcript;
                EXPECT_EQ(Names(Reload(), 0), std::vector<std::string>{name});
            } else {
                EXPECT_EQ(ReadLocal(lands + "\\" + name), content);
                DeleteFileA((folder + lands + "\\" + name).c_str());
                EXPECT_EQ(Names(Reload(), 0).size(), move ? 0u : 1u);
            }
        }
    }
}

INSTANTIATE_ON_BOTH_BUILDS(CopyDestination);

}  // namespace
