// A copy never costs the user a file: the source is read from where the
// host says it is, and a file is replaced only by a whole new copy.
#include <gtest/gtest.h>

#include <memory>

#include "host/messages.h"
#include "player_fixture.h"
#include "temp_folder.h"
#include "transcript_text.h"

namespace {

class SafeReplace : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        CreateDirectoryA((folder + "temp").c_str(), nullptr);
        temp.reset(new TempFolder(folder + "temp\\"));
    }
    void TearDown() override {
        temp.reset();
        PlayerTest::TearDown();
    }

    // What the plugin left in the temporary folder.
    std::vector<std::string> LeftInTemp() {
        std::vector<std::string> left;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder + "temp\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return left;
        do
            if (std::string(found.cFileName) != "." && std::string(found.cFileName) != "..")
                left.push_back(found.cFileName);
        while (FindNextFileA(search, &found));
        FindClose(search);
        return left;
    }

    // The content of the player's file of that name in memory, or a text in
    // angle brackets.
    std::string Stored(const Player& state, int memory, const std::string& name) {
        for (const PlayerFile& file : state.memories[memory].files)
            if (file.name == name) return Content(memory, file);
        return "<not stored>";
    }

    int Count(const Player& state, const std::string& name) {
        int count = 0;
        for (const PlayerMemory& memory : state.memories)
            for (const PlayerFile& file : memory.files) count += file.name == name;
        return count;
    }

    // a.mp3, song.mp3 and c.mp3 in the internal memory, no card, and a new
    // song.mp3 of newSize bytes in "in"; the old song's content.
    std::string ThreeFiles(uint32_t capacity, uint32_t newSize, std::string& local) {
        player.memories[0].capacity = capacity;
        player.memories[1].absent = true;
        AddFile(0, "a.mp3", 2000);
        AddFile(0, "song.mp3", 4000);
        AddFile(0, "c.mp3", 2000);
        local = std::string(newSize, 'n');
        Write("in\\song.mp3", local);
        return Stored(player, 0, "song.mp3");
    }

    // The box that names the file when one step of it failed.
    static std::string FailureBox(int titleId, int whatId, const std::string& name, const std::string& cause) {
        return "help=\"Failure\" buttons=2 | " + Quoted(Msg(titleId)) + " | " + Quoted(Msg(whatId)) + " | " +
               Quoted(name) + " | " + Quoted(cause) + " | [&Retry] [&Cancel]";
    }

    std::unique_ptr<TempFolder> temp;
};

// The host makes the source folder the current directory before PutFiles;
// the other panel may show another folder (a player file saved back from
// the editor, a search result, an archive), which must not be read.
TEST_F(SafeReplace, AnUploadReadsTheFileFromTheHostsCurrentFolder) {
    AddFile(0, "a.mp3", 1000);
    AddFile(0, "song.mp3", 3000);
    AddFile(0, "c.mp3", 1000);
    std::string source(2000, 's');
    Write("in\\song.mp3", source);
    Write("panel\\song.mp3", std::string(2500, 'o'));
    HostRun run = Play("open disks\notherdir panel\nanswer dialog button 0\nput in song.mp3\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 1") << run.transcript;
    Player after = Reload();
    EXPECT_EQ(Stored(after, 0, "song.mp3"), source);
    // The new copy takes the old one's place in the playing order.
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"a.mp3", "song.mp3", "c.mp3"}));
}

// A source that cannot be read (here held open by another program) is
// named in the failure box, and the player's file of its name stays.
TEST_F(SafeReplace, AnUnreadableSourceErasesNothing) {
    AddFile(0, "song.mp3", 3000);
    std::string old = Stored(player, 0, "song.mp3");
    std::string path = Write("in\\song.mp3", std::string(2000, 'n'));
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    HostRun run = Play("open disks\nanswer dialog button 0\nanswer button 1\nput in song.mp3\n");
    CloseHandle(held);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
    EXPECT_TRUE(run.InOrder({Quoted(Msg(MFailUpload)), AsRecorded("in\\song.mp3") + "\" | " + Quoted(Msg(MCauseCannotRead))}))
        << run.transcript;
    EXPECT_EQ(Stored(Reload(), 0, "song.mp3"), old);
}

// A replacing copy that fails, either way, leaves the file it was to
// replace as it was: on the player the new copy is stored first, locally
// it is fetched aside and takes the name only when whole.
struct FailedCase {
    const char* title;
    FaultCommand command;
    bool unplug;
};

class SafeReplaceFailed : public SafeReplace, public ::testing::WithParamInterface<FailedCase> {};

TEST_P(SafeReplaceFailed, KeepsTheFileItWasToReplace) {
    const FailedCase& c = GetParam();
    bool upload = c.command == FAULT_UPLOAD;
    player.chunk = 1000;
    AddFile(0, "song.mp3", 5000);
    std::string old = Stored(player, 0, "song.mp3");
    std::string local(6000, 'l');
    Write("in\\song.mp3", local);
    Write("out\\song.mp3", local);
    PlayerFault fault;
    fault.command = c.command;
    fault.afterBytes = 2000;
    fault.unplug = c.unplug;
    player.faults.push_back(fault);
    HostRun run = Play("open disks\notherdir in\n" + std::string(upload ? "answer dialog button 0\nput in song.mp3 move\n"
                                                                       : "cursor song.mp3\nanswer dialog 4\nanswer dialog button 0\nget out\n"));
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, upload ? "PutFiles" : "GetFiles"), "-> 0") << run.transcript;
    Player after = Reload();
    EXPECT_EQ(Count(after, "song.mp3"), 1);
    EXPECT_EQ(Stored(after, 0, "song.mp3"), old);
    EXPECT_EQ(ReadLocal("in\\song.mp3"), local);
    EXPECT_EQ(ReadLocal("out\\song.mp3"), local);
    // Nothing is left beside the local file.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "out\\*").c_str(), &found);
    int entries = 0;
    if (search != INVALID_HANDLE_VALUE) {
        do entries += found.cFileName[0] != '.';
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    EXPECT_EQ(entries, 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, SafeReplaceFailed,
                         ::testing::Values(FailedCase{"DownloadFails", FAULT_DOWNLOAD, false},
                                           FailedCase{"DownloadUnplugs", FAULT_DOWNLOAD, true},
                                           FailedCase{"UploadFails", FAULT_UPLOAD, false},
                                           FailedCase{"UploadUnplugs", FAULT_UPLOAD, true}),
                         [](const ::testing::TestParamInfo<FailedCase>& info) { return info.param.title; });

// Where no memory can hold the new copy beside the old one, the user is
// asked before the old one goes; the default keeps it.
struct RoomCase {
    const char* title;
    int button;  // 0 keep the old copy, 1 erase it first
    const char* result;
    bool replaced;
};

class SafeReplaceNoRoom : public SafeReplace, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(SafeReplaceNoRoom, AsksBeforeErasingFirst) {
    const RoomCase& c = GetParam();
    player.memories[0].capacity = 10000;
    player.memories[1].absent = true;
    AddFile(0, "a.mp3", 2000);
    AddFile(0, "song.mp3", 4000);
    AddFile(0, "c.mp3", 2000);
    std::string old = Stored(player, 0, "song.mp3");
    std::string local(5000, 'n');
    Write("in\\song.mp3", local);
    // The free-space warning (continue), the overwrite question, then this one.
    HostRun run = Play("open disks\notherdir in\nanswer button 0\nanswer dialog button 0\nanswer button " +
                       std::to_string(c.button) + "\nput in song.mp3\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.InOrder({Quoted(MsgWith(MNoRoomForBoth, "song.mp3")), Quoted(Msg(MEraseFirstQuestion)),
                             "[&Skip] [&Erase first] -> " + std::to_string(c.button)}))
        << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), c.result) << run.transcript;
    Player after = Reload();
    EXPECT_EQ(Stored(after, 0, "song.mp3"), c.replaced ? local : old);
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"a.mp3", "song.mp3", "c.mp3"}));
}

INSTANTIATE_TEST_SUITE_P(Answers, SafeReplaceNoRoom,
                         ::testing::Values(RoomCase{"Keep", 0, "-> 0", false},
                                           RoomCase{"EraseFirst", 1, "-> 1", true}),
                         [](const ::testing::TestParamInfo<RoomCase>& info) { return info.param.title; });

// The new copy takes the old one's place, and the order read back says
// whether the player put it there: a refused move is told, Retry moves it
// again, Cancel leaves it where it is and the put is not done.
struct PlaceCase {
    const char* title;
    bool unplug;
    int button;
    int cause;
    std::vector<std::string> names;
    const char* result;
};

class SafeReplacePlace : public SafeReplace, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SafeReplacePlace, IsCheckedByReadingTheOrderBack) {
    const PlaceCase& c = GetParam();
    std::string local;
    ThreeFiles(1 << 20, 3000, local);
    player.faults = {{FAULT_MOVE, 0, c.unplug}};
    player.replug = 1;
    HostRun run = Play("open disks\notherdir in\nanswer dialog button 0\nanswer button " + std::to_string(c.button) +
                       "\nput in song.mp3\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
    EXPECT_TRUE(run.Has(FailureBox(MCopyTitle, MFailOrderMove, "MPIO:\\song.mp3", Msg(c.cause)) + " -> " +
                        std::to_string(c.button)))
        << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), c.result) << run.transcript;
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), c.names);
    EXPECT_EQ(Stored(after, 0, "song.mp3"), local);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SafeReplacePlace,
    ::testing::Values(PlaceCase{"Retry", false, 0, MCauseRefused, {"a.mp3", "song.mp3", "c.mp3"}, "-> 1"},
                      PlaceCase{"Cancel", false, 1, MCauseRefused, {"a.mp3", "c.mp3", "song.mp3"}, "-> 0"},
                      PlaceCase{"RetryAfterUnplug", true, 0, MCauseNoAnswer, {"a.mp3", "song.mp3", "c.mp3"}, "-> 1"}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.title; });

// The old copy cannot be erased once the new one is stored: Cancel takes
// the new copy back, so the player keeps one file of the name, the old one,
// where it was; only when that erase fails too are both kept, and the user
// is told so.
TEST_F(SafeReplace, CancelAfterTheOldCopyStaysTakesTheNewOneBack) {
    struct Case {
        int eraseFaults;
        std::vector<std::string> names;
        bool bothKept;
    } cases[] = {{1, {"a.mp3", "song.mp3", "c.mp3"}, false}, {2, {"a.mp3", "song.mp3", "c.mp3", "song.mp3"}, true}};
    std::string local;
    std::string old = ThreeFiles(1 << 20, 3000, local);
    Player start = player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eraseFaults);
        player = start;
        player.faults.assign(c.eraseFaults, PlayerFault{FAULT_ERASE, 0, false});
        HostRun run = Play("open disks\notherdir in\nanswer dialog button 0\nanswer button 1\n" +
                           std::string(c.bothKept ? "answer button 0\n" : "") + "put in song.mp3\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_TRUE(run.Has(FailureBox(MCopyTitle, MFailEraseOld, "MPIO:\\song.mp3", Msg(MCauseRefused)) + " -> 1"))
            << run.transcript;
        EXPECT_EQ(run.Has(Quoted(Msg(MBothKept)) + " | " + Quoted("MPIO:\\song.mp3")), c.bothKept) << run.transcript;
        EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
        Player after = Reload();
        EXPECT_EQ(Names(after, 0), c.names);
        EXPECT_EQ(Content(0, after.memories[0].files[1]), old);
        if (c.bothKept) {
            EXPECT_EQ(Content(0, after.memories[0].files[3]), local);
        }
        EXPECT_TRUE(after.faults.empty());
    }
}

// The player pulled out while the old copy is erased, then plugged in
// again: Cancel connects again, as Retry would, and takes the new copy back.
// Only a player that stays out leaves both copies, and only then is the
// user told so.
TEST_F(SafeReplace, CancelAfterAReplugTakesTheNewOneBack) {
    struct Case {
        unsigned replug;
        const char* answers;  // after the overwrite question and Cancel in the failure box
        std::vector<std::string> names;
        bool bothKept;
    } cases[] = {{1, "", {"a.mp3", "song.mp3", "c.mp3"}, false},
                 {0, "answer button 1\nanswer button 0\n", {"a.mp3", "song.mp3", "c.mp3", "song.mp3"}, true}};
    std::string local;
    std::string old = ThreeFiles(1 << 20, 3000, local);
    Player start = player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replug);
        player = start;
        player.faults = {PlayerFault{FAULT_ERASE, 0, true}};
        player.replug = c.replug;
        HostRun run = Play("open disks\notherdir in\nanswer dialog button 0\nanswer button 1\n" + std::string(c.answers) +
                           "put in song.mp3\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
        EXPECT_TRUE(run.Has(FailureBox(MCopyTitle, MFailEraseOld, "MPIO:\\song.mp3", Msg(MCauseNoAnswer)) + " -> 1"))
            << run.transcript;
        EXPECT_EQ(run.Has(Quoted(Msg(MBothKept)) + " | " + Quoted("MPIO:\\song.mp3")), c.bothKept) << run.transcript;
        EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
        Player after = Reload();
        EXPECT_EQ(Names(after, 0), c.names);
        EXPECT_EQ(Content(0, after.memories[0].files[1]), old);
    }
}

// With room for one copy only, the old copy is kept aside on this computer
// before it is erased: a new copy that cannot be stored brings the old one
// back to its place, and when even that fails the user is told which local
// file holds it. The aside copy goes once one copy is on the player.
TEST_F(SafeReplace, ErasingFirstKeepsTheOldCopyAsideUntilOneIsStored) {
    struct Case {
        const char* title;
        int uploadFaults;
        std::vector<std::string> names;
        bool kept;
    } cases[] = {
        {"stored", 0, {"a.mp3", "song.mp3", "c.mp3"}, false},
        {"restored", 1, {"a.mp3", "song.mp3", "c.mp3"}, false},
        {"kept aside", 2, {"a.mp3", "c.mp3"}, true},
    };
    std::string local;
    std::string old = ThreeFiles(10000, 5000, local);
    Player start = player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        player = start;
        player.faults.assign(c.uploadFaults, PlayerFault{FAULT_UPLOAD, 100, false});
        // The free-space warning, the overwrite question, Erase first, then
        // Cancel in every failure box and Ok to the last word.
        std::string answers = "answer button 0\nanswer dialog button 0\nanswer button 1\n";
        for (int k = 0; k < c.uploadFaults; ++k) answers += "answer button 1\n";
        if (c.kept) answers += "answer button 0\n";
        HostRun run = Play("open disks\notherdir in\n" + answers + "put in song.mp3\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_EQ(CallResult(run, "PutFiles"), c.uploadFaults ? "-> 0" : "-> 1") << run.transcript;
        EXPECT_EQ(run.Has(FailureBox(MCopyTitle, MFailRestore, "MPIO:\\song.mp3", Msg(MCauseRefused))), c.kept)
            << run.transcript;
        Player after = Reload();
        EXPECT_EQ(Names(after, 0), c.names);
        EXPECT_EQ(Stored(after, 0, "song.mp3"), c.kept ? "<not stored>" : c.uploadFaults ? old : local);
        std::vector<std::string> left = LeftInTemp();
        if (!c.kept) {
            EXPECT_TRUE(left.empty()) << left.front();
            continue;
        }
        std::string shown = Quoted(Msg(MOldCopyGone)) + " | " + Quoted("MPIO:\\song.mp3") + " | " +
                            Quoted(Msg(MOldCopyKept)) + " | \"";
        size_t at = run.transcript.find(shown);
        ASSERT_NE(at, std::string::npos) << run.transcript;
        std::string path = run.transcript.substr(at + shown.size());
        path = path.substr(0, path.find('"'));
        EXPECT_EQ(path.rfind(AsRecorded(folder + "temp\\"), 0), 0u) << path;
        std::string unescaped;
        for (size_t i = 0; i < path.size(); ++i) unescaped += path[i] == '\\' ? path[++i] : path[i];
        EXPECT_EQ(ReadLocal(unescaped.substr(folder.size())), old) << unescaped;
    }
}

// Erase first is offered only where the erase makes room: otherwise the
// failure box says that the file does not fit, and nothing is erased.
TEST_F(SafeReplace, AFileThatDoesNotFitEvenInPlaceOfItsOldCopyIsTold) {
    std::string local;
    std::string old = ThreeFiles(10000, 6001, local);
    HostRun run = Play("open disks\notherdir in\nanswer button 0\nanswer dialog button 0\nanswer button 1\nput in song.mp3\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_FALSE(run.Has(Quoted(Msg(MEraseFirstQuestion)))) << run.transcript;
    EXPECT_TRUE(run.Has("help=\"Failure\" buttons=2 | " + Quoted(Msg(MCopyTitle)) + " | " + Quoted(Msg(MFailUpload)) +
                        " | " + Quoted(folder + "in\\song.mp3") + " | " + Quoted(Msg(MNoRoomInPlace)) + " | " +
                        Quoted(MsgWith(MCauseMemoryFull, Msg(MInternalMemory))) + " | [&Retry] [&Cancel] -> 1"))
        << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"a.mp3", "song.mp3", "c.mp3"}));
    EXPECT_EQ(Stored(after, 0, "song.mp3"), old);
}

// A player that stores the new copy first in the order: it is still the
// file that takes the old one's place, and no other file is touched.
TEST_F(SafeReplace, ANewCopyStoredInFrontStillTakesTheOldPlace) {
    std::string local;
    ThreeFiles(1 << 20, 3000, local);
    Player before = player;
    player.faults = {{FAULT_UPLOAD, 0xFFFFFFFF, false, false, true}};
    HostRun run = Play("open disks\notherdir in\nanswer dialog button 0\nput in song.mp3\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 1") << run.transcript;
    EXPECT_TRUE(FailureBoxes(run).empty()) << run.transcript;
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"a.mp3", "song.mp3", "c.mp3"}));
    EXPECT_EQ(Stored(after, 0, "song.mp3"), local);
    EXPECT_EQ(Content(0, after.memories[0].files[0]), Content(0, before.memories[0].files[0]));
    EXPECT_EQ(Content(0, after.memories[0].files[2]), Content(0, before.memories[0].files[2]));
}

}  // namespace
