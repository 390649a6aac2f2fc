// Folders dropped onto the player: their files are stored flattened, in
// track order, and a move takes each folder away once it is empty.
#include <gtest/gtest.h>

#include "host/messages.h"
#include "player_fixture.h"
#include "transcript_text.h"

namespace {

class PutFolders : public PlayerTest {
protected:
    // A local file below "in", its content made from its name.
    void Local(const std::string& path, size_t size = 1000) { Write("in\\" + path, std::string(size, path.back())); }

    void Folder(const std::string& path) {
        CreateDirectoryA((folder + "in").c_str(), nullptr);
        CreateDirectoryA((folder + "in\\" + path).c_str(), nullptr);
    }

    bool Exists(const std::string& path) { return LocalExists("in\\" + path); }


    // An album of twelve tracks, written in an order of their own, with a
    // bonus folder whose names differ in case and whose sub-folders are
    // numbered, and an empty folder.
    void Album() {
        const int written[] = {10, 2, 12, 1, 7, 11, 3, 9, 4, 8, 6, 5};
        for (int track : written) Local("Album\\" + std::to_string(track) + " Track.mp3");
        Local("Album\\Bonus\\b live.mp3");
        Local("Album\\Bonus\\A demo.mp3");
        Local("Album\\Bonus\\Extra 10\\ten.mp3");
        Local("Album\\Bonus\\Extra 9\\nine.mp3");
        Folder("Album\\Empty");
        Local("single.mp3");
        Local("after.mp3");
    }

    static std::vector<std::string> AlbumOrder() {
        std::vector<std::string> names = {"single.mp3"};
        for (int track = 1; track <= 12; ++track) names.push_back(std::to_string(track) + " Track.mp3");
        for (const char* name : {"A demo.mp3", "b live.mp3", "nine.mp3", "ten.mp3", "after.mp3"}) names.push_back(name);
        return names;
    }
};

// Plain files keep their place among the items; a folder's files come in
// natural order (numbers as numbers, case-blind), then its sub-folders.
TEST_F(PutFolders, AnAlbumIsStoredFlatInTrackOrderAndAMoveLeavesNothing) {
    Album();
    HostRun run = Play("open disks\notherdir in\nput in single.mp3 Album after.mp3 move\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 1") << run.transcript;
    EXPECT_TRUE(FailureBoxes(run).empty()) << run.transcript;
    EXPECT_TRUE(run.Has("SELECTION after PutFiles kept: none")) << run.transcript;
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), AlbumOrder());
    for (const PlayerFile& file : after.memories[0].files)
        EXPECT_EQ(Content(0, file), std::string(1000, file.name.back())) << file.name;
    for (const char* gone : {"single.mp3", "after.mp3", "Album"}) EXPECT_FALSE(Exists(gone)) << gone;
}

// A file the user chose to keep holds its folder, and the folders above it,
// in place; the others go.
TEST_F(PutFolders, AMoveRemovesOnlyTheFoldersThatAreEmpty) {
    Album();
    AddFile(0, "nine.mp3", 10);
    HostRun run = Play("open disks\notherdir in\nanswer dialog button 2\nput in Album move\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
    EXPECT_TRUE(run.Has("SELECTION after PutFiles kept: \"Album\"")) << run.transcript;
    EXPECT_TRUE(Exists("Album\\Bonus\\Extra 9\\nine.mp3"));
    EXPECT_FALSE(Exists("Album\\Bonus\\Extra 10"));
    EXPECT_FALSE(Exists("Album\\Empty"));
    EXPECT_FALSE(Exists("Album\\1 Track.mp3"));
    EXPECT_FALSE(Exists("Album\\Bonus\\A demo.mp3"));
}

// Two folders of one album hold a file of the same name: the second meets
// the first on the player and is asked about in a question of its own,
// whatever FAR's settings or an earlier "All". Each row: FAR's checked
// confirmations, whether the player held a "01.mp3" before (asked about in
// the ordinary question, answered "All"), the answer about the second file,
// and what the player and the folders hold afterwards.
TEST_F(PutFolders, ANameStoredEarlierInTheSameCallIsAlwaysAskedAbout) {
    struct Case {
        const char* confirmations;  // "" for FAR's defaults
        bool before;
        int answer;
        const char* stored;  // whose copies the player keeps, in order
        bool secondKept;     // the second local file stays
    } cases[] = {
        {"", false, 0, "2", false},          // Overwrite
        {"", false, 1, "1", true},           // Skip
        {"", false, 3, "12", false},         // Keep both
        {"copy,delete", false, 3, "12", false},
        {"none", false, 1, "1", true},
        {"none", false, 0, "2", false},
        {"", true, 3, "12", false},
        {"none", true, 4, "12", false},      // Keep both all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.confirmations) + (c.before ? " before " : " ") + std::to_string(c.answer));
        player.memories[0].files.clear();
        if (c.before) AddFile(0, "01.mp3", 500);
        Write("in\\Album\\CD1\\01.mp3", std::string(1000, '1'));
        Write("in\\Album\\CD2\\01.mp3", std::string(2000, '2'));
        std::string answers = (c.before && *c.confirmations == 0 ? "answer dialog button 1\n" : "") +
                              std::string("answer dialog button ") + std::to_string(c.answer) + "\n";
        std::string options = *c.confirmations ? std::string("--confirmations ") + c.confirmations : "";
        HostRun run = Play("open disks\notherdir in\n" + answers + "put in Album move\n", true, options);
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
        EXPECT_EQ(CountQuestions(run, MWrittenHereText), 1) << run.transcript;
        EXPECT_EQ(CountQuestions(run, MOverwriteText), c.before && *c.confirmations == 0 ? 1 : 0) << run.transcript;
        // The box of the same call has six buttons after its seven other items.
        EXPECT_TRUE(run.Has("help=\"SameName\" items=13")) << run.transcript;
        Player after = Reload();
        std::vector<std::string> names = {"01.mp3"};
        if (c.stored[1]) names.push_back("01 (2).mp3");
        ASSERT_EQ(Names(after, 0), names) << run.transcript;
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(Content(0, after.memories[0].files[i]), std::string(c.stored[i] == '1' ? 1000 : 2000, c.stored[i]));
        EXPECT_EQ(Exists("Album\\CD2\\01.mp3"), c.secondKept);
        EXPECT_FALSE(Exists("Album\\CD1"));
        EXPECT_EQ(Exists("Album"), c.secondKept);
        // A skipped file leaves the move not done.
        EXPECT_EQ(CallResult(run, "PutFiles"), c.secondKept ? "-> 0" : "-> 1") << run.transcript;
    }
}

// Three folders of one album end on one name: each later copy takes the
// next free number.
TEST_F(PutFolders, KeptCopiesTakeTheNextFreeNumber) {
    AddFile(0, "01 (2).mp3", 300);
    for (char disc : {'1', '2', '3'})
        Write(std::string("in\\Album\\CD") + disc + "\\01.mp3", std::string(1000, disc));
    HostRun run = Play("open disks\notherdir in\nanswer dialog button 4\nput in Album\n", true, "--confirmations none");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CountQuestions(run, MWrittenHereText), 1) << run.transcript;
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"01 (2).mp3", "01.mp3", "01 (3).mp3", "01 (4).mp3"}));
    EXPECT_EQ(Content(0, after.memories[0].files[2]), std::string(1000, '2'));
    EXPECT_EQ(Content(0, after.memories[0].files[3]), std::string(1000, '3'));
}

// The free space is checked against every file the folders hold.
TEST_F(PutFolders, TheFreeSpaceCheckCountsTheFilesInsideTheFolders) {
    player.memories[0].capacity = 5000;
    player.memories[1].absent = true;
    Local("Album\\1.mp3", 3000);
    Local("Album\\Disc 2\\2.mp3", 3000);
    HostRun run = Play("open disks\notherdir in\nanswer button 1\nput in Album\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has(Quoted(Msg(MNoSpaceTitle)))) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
    EXPECT_TRUE(Reload().memories[0].files.empty());
}

TEST_F(PutFolders, AnEmptyFolderStoresNothingAndIsNoError) {
    Folder("Nothing");
    Folder("Nothing\\Inside");
    HostRun run = Play("open disks\notherdir in\nput in Nothing move\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 1") << run.transcript;
    EXPECT_TRUE(FailureBoxes(run).empty()) << run.transcript;
    EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
    EXPECT_TRUE(Reload().memories[0].files.empty());
    EXPECT_FALSE(Exists("Nothing"));
}

// A folder that cannot be read (here held open by another program) is
// named, and the rest goes on; what it holds stays, and so do the folders
// around it.
TEST_F(PutFolders, AFolderThatCannotBeReadIsNamedAndTheRestGoesOn) {
    Local("Album\\1.mp3");
    Local("Album\\Locked\\2.mp3");
    Local("Album\\Open\\3.mp3");
    std::string locked = folder + "in\\Album\\Locked";
    HANDLE held = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                              nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    HostRun run = Play("open disks\notherdir in\nanswer button 0\nput in Album move\n");
    CloseHandle(held);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::vector<std::string> boxes = FailureBoxes(run);
    ASSERT_EQ(boxes.size(), 1u) << run.transcript;
    EXPECT_NE(boxes[0].find(Quoted(Msg(MFolderUnreadable)) + " | " + Quoted(locked) + " | \""), std::string::npos)
        << boxes[0];
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
    EXPECT_EQ(Names(Reload(), 0), (std::vector<std::string>{"1.mp3", "3.mp3"}));
    EXPECT_TRUE(Exists("Album\\Locked\\2.mp3"));
    EXPECT_FALSE(Exists("Album\\Open"));
}

}  // namespace
