// A link to a folder, met in a folder put onto the player or chosen
// itself, leads out of what the user chose: it is not entered, so a move
// never erases what is behind it.
#include <gtest/gtest.h>

#include "host/messages.h"
#include "player_fixture.h"
#include "transcript_text.h"

namespace {

class PutLinks : public PlayerTest {
protected:
    void TearDown() override {
        for (const std::string& link : links) {
            Unix("/bin/rm -f " + link);
            Await(link, false);
        }
        PlayerTest::TearDown();
    }

    // Wine 8 makes no link through CreateSymbolicLinkA (it reports success
    // and creates nothing) and refuses FSCTL_SET_REPARSE_POINT with
    // ERROR_NOT_SUPPORTED. But it lists a Unix symbolic link to a folder
    // with FILE_ATTRIBUTE_REPARSE_POINT, as Windows lists a junction, and it
    // starts Unix programs: the links are made with ln, by paths relative to
    // the work folder. (A Unix link to a file it lists as a plain file, and
    // its DeleteFileA erases the file linked to, so a link to a file cannot
    // be checked here.)
    void Link(const std::string& link, const std::string& target) {
        links.push_back(link);
        Unix("/bin/ln -s " + target + " " + link);
        Await(link, true);
    }

    // The wait for a Unix program's process may end before it has run.
    void Await(std::string path, bool present) {
        for (char& c : path)
            if (c == '/') c = '\\';
        for (int tries = 0; tries < 100 && (Attributes(path) != INVALID_FILE_ATTRIBUTES) != present; ++tries)
            Sleep(50);
    }

    void Unix(std::string command) {
        std::string program = "Z:" + command.substr(0, command.find(' '));
        for (char& c : program)
            if (c == '/') c = '\\';
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        ASSERT_TRUE(CreateProcessA(program.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                                   &startup, &process))
            << command;
        WaitForSingleObject(process.hProcess, 30000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }

    DWORD Attributes(const std::string& path) { return GetFileAttributesA((folder + path).c_str()); }

    // What lies behind the links: it must stay whole.
    void Outside() {
        Write("outside\\keep.mp3", std::string(1500, 'k'));
        Write("outside\\Sub\\deep.mp3", std::string(1200, 'd'));
    }
    void ExpectOutsideWhole() {
        EXPECT_EQ(ReadLocal("outside\\keep.mp3"), std::string(1500, 'k'));
        EXPECT_EQ(ReadLocal("outside\\Sub\\deep.mp3"), std::string(1200, 'd'));
    }
    void ExpectOneLinkWarning(const HostRun& run, const std::string& link) {
        std::vector<std::string> boxes = FailureBoxes(run);
        ASSERT_EQ(boxes.size(), 1u) << run.transcript;
        EXPECT_NE(boxes[0].find(Quoted(Msg(MFolderIsLink)) + " | " + Quoted(folder + link) + " | [&Ok]"),
                  std::string::npos)
            << boxes[0];
    }

    std::vector<std::string> links;
};

TEST_F(PutLinks, AMovedFolderKeepsItsLinkToAFolderAndWhatIsBehindIt) {
    Outside();
    Write("in\\Album\\1.mp3", std::string(1000, '1'));
    Write("in\\Album\\2.mp3", std::string(1100, '2'));
    Link("in/Album/link", "../../outside");
    ASSERT_NE(Attributes("in\\Album\\link") & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << "the folder link was not made";
    HostRun run = Play("open disks\notherdir in\nanswer button 0\nput in Album move\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    ExpectOneLinkWarning(run, "in\\Album\\link");
    EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
    EXPECT_TRUE(run.Has("SELECTION after PutFiles kept: \"Album\"")) << run.transcript;
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"1.mp3", "2.mp3"}));
    ExpectOutsideWhole();
    EXPECT_FALSE(LocalExists("in\\Album\\1.mp3"));
    EXPECT_FALSE(LocalExists("in\\Album\\2.mp3"));
    EXPECT_NE(Attributes("in\\Album\\link"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PutLinks, ALinkToAFolderChosenItselfIsLeftOutAndStaysSelected) {
    Outside();
    Write("in\\single.mp3", std::string(900, 's'));
    Link("in/link", "../outside");
    ASSERT_NE(Attributes("in\\link") & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << "the folder link was not made";
    HostRun run = Play("open disks\notherdir in\nanswer button 0\nput in link single.mp3 move\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    ExpectOneLinkWarning(run, "in\\link");
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
    EXPECT_TRUE(run.Has("SELECTION after PutFiles kept: \"link\"\n")) << run.transcript;
    EXPECT_EQ(Names(Reload(), 0), std::vector<std::string>{"single.mp3"});
    ExpectOutsideWhole();
    EXPECT_FALSE(LocalExists("in\\single.mp3"));
}

}  // namespace
