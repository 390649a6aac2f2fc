// A move whose local file or folder cannot be removed once the player holds
// the copy (read-only, held open by another program) is not done: the
// user is told why, the item stays selected and the result is not 1.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/messages.h"
#include "player_fixture.h"
#include "transcript_text.h"

namespace {

struct StuckCase {
    const char* title;
    bool readOnly;        // else held open without sharing the right to delete
    const char* put;      // the files of the put; a.mp3 is the one that stays
    const char* answer;
    const char* buttons;  // of the failure box, with the answer
};

class MoveSource : public PlayerTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(MoveSource, AStoredFileThatCannotBeDeletedIsToldWithTheSystemsReason) {
    const StuckCase& c = GetParam();
    std::string stuck = Write("in\\a.mp3", std::string(1000, 'a'));
    Write("in\\b.mp3", std::string(1200, 'b'));
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.readOnly)
        SetFileAttributesA(stuck.c_str(), FILE_ATTRIBUTE_READONLY);
    else
        held = CreateFileA(stuck.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    HostRun run = Play(std::string("open disks\notherdir in\n") + c.answer + "put in " + c.put + " move\n");
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    SetFileAttributesA(stuck.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::vector<std::string> boxes = FailureBoxes(run);
    ASSERT_EQ(boxes.size(), 1u) << run.transcript;
    std::string told = Quoted(Msg(MFailDeleteLocal)) + " | " + Quoted(stuck) + " | \"";
    size_t at = boxes[0].find(told);
    ASSERT_NE(at, std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0][at + told.size()], '"') << "the system's reason is empty: " << boxes[0];
    EXPECT_NE(boxes[0].find(std::string(" | ") + c.buttons), std::string::npos) << boxes[0];
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
    EXPECT_TRUE(run.Has("SELECTION after PutFiles kept: \"a.mp3\"\n")) << run.transcript;
    std::vector<std::string> stored = Names(Reload(), 0);
    EXPECT_NE(std::find(stored.begin(), stored.end(), "a.mp3"), stored.end());
    EXPECT_EQ(ReadLocal("in\\a.mp3"), std::string(1000, 'a'));
    EXPECT_EQ(LocalExists("in\\b.mp3"), std::string(c.put).find("b.mp3") == std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveSource,
    ::testing::Values(StuckCase{"ReadOnly", true, "a.mp3 b.mp3", "answer button 1\n",
                                "[&Retry] [&Skip] [S&kip all] [&Cancel] -> 1"},
                      StuckCase{"HeldOpen", false, "a.mp3 b.mp3", "answer button 2\n",
                                "[&Retry] [&Skip] [S&kip all] [&Cancel] -> 2"},
                      StuckCase{"HeldOpenAlone", false, "a.mp3", "answer button 1\n", "[&Retry] [&Cancel] -> 1"}),
    [](const ::testing::TestParamInfo<StuckCase>& info) { return info.param.title; });

// A folder whose files have all gone but which cannot be removed (here held
// open by another program) is told once, without Retry; the folder above
// it, which holds it, is left without a word.
TEST_F(MoveSource, AFolderThatCannotBeRemovedIsToldOnceAndKeepsItsItemSelected) {
    Write("in\\Album\\CD1\\1.mp3", std::string(1000, '1'));
    Write("in\\Album\\CD2\\2.mp3", std::string(1000, '2'));
    std::string cd1 = folder + "in\\Album\\CD1";
    HANDLE held = CreateFileA(cd1.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    HostRun run = Play("open disks\notherdir in\nanswer button 0\nput in Album move\n");
    CloseHandle(held);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::vector<std::string> boxes = FailureBoxes(run);
    ASSERT_EQ(boxes.size(), 1u) << run.transcript;
    std::string told = Quoted(Msg(MFolderNotRemoved)) + " | " + Quoted(cd1) + " | \"";
    size_t at = boxes[0].find(told);
    ASSERT_NE(at, std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0][at + told.size()], '"') << "the system's reason is empty: " << boxes[0];
    EXPECT_NE(boxes[0].find("\" | [&Ok]"), std::string::npos) << boxes[0];
    EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
    EXPECT_TRUE(run.Has("SELECTION after PutFiles kept: \"Album\"\n")) << run.transcript;
    EXPECT_EQ(Names(Reload(), 0), (std::vector<std::string>{"1.mp3", "2.mp3"}));
    EXPECT_FALSE(LocalExists("in\\Album\\CD1\\1.mp3"));
    EXPECT_FALSE(LocalExists("in\\Album\\CD2"));
    EXPECT_TRUE(LocalExists("in\\Album\\CD1"));
}

}  // namespace
