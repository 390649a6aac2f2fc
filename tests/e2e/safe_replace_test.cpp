// A copy never costs the user a file: the source is read from where the
// host says it is, and a file is replaced only by a whole new copy.
#include <gtest/gtest.h>

#include "host/messages.h"
#include "player_fixture.h"
#include "transcript_text.h"

namespace {

class SafeReplace : public PlayerTest {
protected:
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
    HostRun run = Play("open disks\notherdir panel\nanswer button 0\nput in song.mp3\n");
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
    HostRun run = Play("open disks\nanswer button 0\nanswer button 1\nput in song.mp3\n");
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
    HostRun run = Play("open disks\notherdir in\nanswer button 0\n" +
                       std::string(upload ? "put in song.mp3 move\n" : "cursor song.mp3\nget out silent\n"));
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
    HostRun run = Play("open disks\notherdir in\nanswer button 0\nanswer button 0\nanswer button " +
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

}  // namespace
