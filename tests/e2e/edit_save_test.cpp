// A player file edited in FAR's editor is fetched with OPM_EDIT and comes
// back through PutFiles with OPM_EDIT once the user saves it: it replaces
// the player's copy without a question, at its place, on both builds. Saved
// under the name of another player file, it is asked about. Whenever it is not stored the result is 0, the
// only one on which the host keeps its temporary copy and says so.
#include <gtest/gtest.h>

#include "host/messages.h"
#include "player_fixture.h"
#include "transcript_text.h"

namespace {

struct EditCase {
    const char* title;
    bool slow;          // a copy long enough for an Esc
    bool refused;       // the player refuses the upload
    const char* lines;  // script lines before the put
    const char* result;
    bool replaced;
};

class EditSave : public PlayerTest, public ::testing::WithParamInterface<std::tuple<Build, EditCase>> {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        build = std::get<0>(GetParam());
    }
};

// As FAR does it: the file fetched for the editor, then saved back.
const char FetchForEditor[] = "open disks\ncursor notes.txt\nget fetched silent edit\n";

TEST_P(EditSave, ReplacesThePlayersCopyUnaskedOrReportsItNotStored) {
    const EditCase& c = std::get<1>(GetParam());
    if (c.slow) {
        player.speed = 64 * 1024;
        player.chunk = 8 * 1024;
    }
    AddFile(0, "a.mp3", 1000);
    AddFile(0, "notes.txt", 3000);
    AddFile(0, "c.mp3", 1000);
    std::string old = Content(0, player.memories[0].files[1]);
    if (c.refused) {
        PlayerFault fault;
        fault.command = FAULT_UPLOAD;
        player.faults.push_back(fault);
    }
    std::string edited(c.slow ? 256 * 1024 : 3500, 'e');
    Write("temp\\notes.txt", edited);
    // FAR's confirmations are all on: an ordinary copy would ask.
    HostRun run = Play(FetchForEditor + std::string(c.lines) + "put temp notes.txt edit\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has(ExportName(run, "PutFiles") + " panel=1 items=1 move=0 opmode=0x8 ")) << run.transcript;
    EXPECT_FALSE(run.Has(Quoted(Msg(MOverwriteText)))) << run.transcript;
    EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), c.result) << run.transcript;
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"a.mp3", "notes.txt", "c.mp3"}));
    ASSERT_EQ(after.memories[0].files.size(), 3u);
    EXPECT_EQ(Content(0, after.memories[0].files[1]), c.replaced ? edited : old);
    EXPECT_EQ(ReadLocal("temp\\notes.txt"), edited);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditSave,
    ::testing::Combine(::testing::Values(Build::Far1, Build::Far3),
                       ::testing::Values(EditCase{"Saved", false, false, "", "-> 1", true},
                                         EditCase{"EscDuringTheCopy", true, false, "esc at progress 3\nanswer button 0\n", "-> 0", false},
                                         // The failure box for one file: Retry, Cancel.
                                         EditCase{"RefusedAndCancelled", false, true, "answer button 1\n", "-> 0",
                                                  false})),
    [](const ::testing::TestParamInfo<std::tuple<Build, EditCase>>& info) {
        return std::string(std::get<1>(info.param).title) + (std::get<0>(info.param) == Build::Far3 ? "Far3" : "Far1");
    });

class EditSaveAs : public OnBothBuilds<PlayerTest> {};

// The editor's "Save as" onto the name of another player file: that file
// is not the one fetched, and replacing it is asked about (here: Skip).
TEST_P(EditSaveAs, OntoAnotherPlayerFilesNameAsksBeforeReplacingIt) {
    AddFile(0, "a.mp3", 1000);
    AddFile(0, "notes.txt", 3000);
    std::string old = Content(0, player.memories[0].files[0]);
    Write("temp\\a.mp3", std::string(1500, 'e'));
    HostRun run = Play(FetchForEditor + std::string("answer dialog button 2\nput temp a.mp3 edit\n"));
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has(Quoted(Msg(MOverwriteText)))) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"a.mp3", "notes.txt"}));
    EXPECT_EQ(Content(0, after.memories[0].files[0]), old);
}

INSTANTIATE_ON_BOTH_BUILDS(EditSaveAs);

}  // namespace
