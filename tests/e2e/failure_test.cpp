// A step that fails is told: which file, which operation, why, and what
// the user may do about it. Each operation and button, each cause the
// plugin can tell, and a player that stops answering.
#include <gtest/gtest.h>

#include <stdio.h>

#include "held_scenario.h"
#include "host/messages.h"
#include "transcript_text.h"

namespace {

const char OP_GET[] = "get", OP_PUT[] = "put", OP_DELETE[] = "delete";

class Failures : public HeldScenarioTest {
protected:
    void SetUp() override {
        HeldScenarioTest::SetUp();
        player.chunk = 1000;
        CreateDirectoryA((folder + "out").c_str(), nullptr);
    }

    // a.mp3, b.mp3 and c.mp3 on the player for a copy or a delete, in the
    // folder "in" for a put.
    void ThreeFiles(const std::string& operation) {
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
            if (operation == OP_PUT)
                Write(std::string("in\\") + name, std::string(3000, name[0]));
            else
                AddFile(0, name, 3000);
        }
    }

    // The operation on all three, answered as the row says.
    static std::string Operation(const std::string& operation) {
        if (operation == OP_GET) return "select a.mp3 b.mp3 c.mp3\nanswer dialog 4\n";
        if (operation == OP_PUT) return "otherdir in\n";
        return "select a.mp3 b.mp3 c.mp3\nanswer button 0\n";
    }
    static std::string Call(const std::string& operation) {
        if (operation == OP_GET) return "get out\n";
        if (operation == OP_PUT) return "put in a.mp3 b.mp3 c.mp3\n";
        return "delete\n";
    }

    bool Done(const std::string& operation, const std::string& name) {
        if (operation == OP_GET) return LocalExists("out\\" + name);
        Player after = Reload();
        bool onPlayer = false;
        for (const PlayerFile& file : after.memories[0].files) onPlayer |= file.name == name;
        return operation == OP_PUT ? onPlayer : !onPlayer;
    }


    // The failure box's lines after its title: what was done, the file, the cause.
    static std::string BoxBody(int whatId, const std::string& name, const std::string& cause) {
        return " | " + Quoted(Msg(whatId)) + " | " + Quoted(name) + " | " + Quoted(cause) + " | ";
    }
};
class FailuresOnBoth : public OnBothBuilds<Failures> {};

// Every button of a failure in the middle of three files, for each
// operation: the second file's step fails (twice for Skip all, which then
// asks no more), the first is done already.
struct ButtonCase {
    const char* operation;
    const char* answer;
    int faults;
    const char* done;  // of a, b, c: '+' done, '-' not
    int boxes;
    const char* result;
};

class FailureButtons : public Failures, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(FailureButtons, RetrySkipSkipAllAndCancel) {
    const ButtonCase& c = GetParam();
    std::string operation = c.operation;
    ThreeFiles(operation);
    std::string command = operation == OP_GET ? "download" : operation == OP_PUT ? "upload" : "erase";
    std::string answers = c.answer;
    HostRun run = PlayHeld("open disks\n" + Operation(operation) + answers + Hold(1) + Call(operation), [&] {
        for (int i = 0; i < c.faults; ++i) AppendToPlayer("fault " + command + " 0");
    });
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_FALSE(run.Has("UNANSWERED") || run.Has("HOST WARNING")) << run.transcript;
    std::string exportName = operation == OP_GET ? "GetFiles" : operation == OP_PUT ? "PutFiles" : "DeleteFiles";
    EXPECT_EQ(CallResult(run, exportName), c.result) << run.transcript;
    std::vector<std::string> boxes = FailureBoxes(run);
    ASSERT_EQ(static_cast<int>(boxes.size()), c.boxes) << run.transcript;
    int title = operation == OP_GET ? MCopyTitle : operation == OP_PUT ? MCopyTitle : MDeleteTitle;
    int what = operation == OP_GET ? MFailDownload : operation == OP_PUT ? MFailUpload : MFailErase;
    std::string name = operation == OP_PUT ? folder + "in\\b.mp3" : "MPIO:\\b.mp3";
    EXPECT_NE(boxes[0].find("flags=0x1 help=\"Failure\" buttons=4 | " + Quoted(Msg(title)) +
                            BoxBody(what, name, Msg(MCauseRefused)) + "[&Retry] [&Skip] [S&kip all] [&Cancel]"),
              std::string::npos)
        << boxes[0];
    const char* names[] = {"a.mp3", "b.mp3", "c.mp3"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Done(operation, names[i]), c.done[i] == '+') << names[i];
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailureButtons,
    ::testing::Values(ButtonCase{OP_GET, "answer button 0\n", 1, "+++", 1, "-> 1"},
                      ButtonCase{OP_GET, "answer button 1\n", 1, "+-+", 1, "-> 0"},
                      ButtonCase{OP_GET, "answer button 2\n", 2, "+--", 1, "-> 0"},
                      ButtonCase{OP_GET, "answer button 3\n", 1, "+--", 1, "-> 0"},
                      ButtonCase{OP_GET, "answer esc\n", 1, "+--", 1, "-> 0"},
                      ButtonCase{OP_PUT, "answer button 0\n", 1, "+++", 1, "-> 1"},
                      ButtonCase{OP_PUT, "answer button 1\n", 1, "+-+", 1, "-> 0"},
                      ButtonCase{OP_PUT, "answer button 2\n", 2, "+--", 1, "-> 0"},
                      ButtonCase{OP_PUT, "answer button 3\n", 1, "+--", 1, "-> 0"},
                      ButtonCase{OP_DELETE, "answer button 0\n", 1, "+++", 1, "-> 1"},
                      ButtonCase{OP_DELETE, "answer button 1\n", 1, "+-+", 1, "-> 0"},
                      ButtonCase{OP_DELETE, "answer button 2\n", 2, "+--", 1, "-> 0"},
                      ButtonCase{OP_DELETE, "answer button 3\n", 1, "+--", 1, "-> 0"}));

// Each cause the plugin can tell, on one file: the box has Retry and
// Cancel, and Cancel keeps what was there.
struct CauseCase {
    const char* title;
    const char* operation;
    std::vector<PlayerFault> faults;
    uint32_t internalCapacity;
    const char* call;     // the script's lines for the operation
    int what;
    int cause;
};

class FailureCauses : public Failures, public ::testing::WithParamInterface<CauseCase> {
protected:
    static std::string CauseText(int cause) {
        char text[256];
        if (cause == MCauseShortCopy) {
            snprintf(text, sizeof text, Msg(cause).c_str(), 1200u, 5000u);
            return text;
        }
        return cause == MCauseMemoryFull ? MsgWith(cause, Msg(MInternalMemory)) : Msg(cause);
    }
};

TEST_P(FailureCauses, AreNamedInTheBox) {
    const CauseCase& c = GetParam();
    bool put = std::string(c.operation) == OP_PUT;
    player.memories[0].capacity = c.internalCapacity;
    player.memories[1].absent = true;
    player.faults = c.faults;
    if (put)
        Write("in\\song.mp3", std::string(5000, 's'));
    else
        AddFile(0, "song.mp3", 5000);
    Write("blocker", "a file, not a folder");
    HostRun run = Play(std::string("open disks\n") + c.call);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_FALSE(run.Has("UNANSWERED") || run.Has("HOST WARNING")) << run.transcript;
    EXPECT_EQ(CallResult(run, put ? "PutFiles" : "GetFiles"), "-> 0") << run.transcript;
    std::vector<std::string> boxes = FailureBoxes(run);
    ASSERT_EQ(boxes.size(), 1u) << run.transcript;
    std::string cause = CauseText(c.cause);
    std::string name = put ? folder + "in\\song.mp3" : "MPIO:\\song.mp3";
    int title = std::string(c.call).find(" move\n") != std::string::npos ? MMoveTitle : MCopyTitle;
    EXPECT_NE(boxes[0].find(" buttons=2 | " + Quoted(Msg(title)) + " | " + Quoted(Msg(c.what)) + " | " +
                            Quoted(name) + " | " + Quoted(cause) + " | "),
              std::string::npos)
        << boxes[0];
    EXPECT_NE(boxes[0].find("[&Retry] [&Cancel] -> 1"), std::string::npos) << boxes[0];
    if (c.cause == MCauseCannotWrite) {
        // The system's own text follows, not the plugin's stand-in.
        EXPECT_NE(boxes[0].find(Quoted(cause) + " | \""), std::string::npos) << boxes[0];
        EXPECT_EQ(boxes[0].find(Msg(MSystemError).substr(0, 6)), std::string::npos) << boxes[0];
    }
    if (put) {
        // A file of another size is not known to be the copy: it is left for the user to look at.
        EXPECT_EQ(Names(Reload(), 0).size(), c.cause == MCauseNotKnownStored ? 1u : 0u);
        EXPECT_EQ(ReadLocal("in\\song.mp3"), std::string(5000, 's'));
    } else {
        EXPECT_FALSE(LocalExists("out\\song.mp3")) << "the short copy is removed";
        EXPECT_EQ(Names(Reload(), 0), std::vector<std::string>{"song.mp3"});
    }
}

// A player that took a copy short once: Retry copies it whole, either way.
// On the player the short file, not known to be the copy, stays beside it.
TEST_P(FailuresOnBoth, ARetriedShortCopyIsWholeTheSecondTime) {
    player.memories[1].absent = true;
    PlayerFile song = AddFile(0, "song.mp3", 5000);
    Write("in\\up.mp3", std::string(5000, 'u'));
    player.faults = {{FAULT_DOWNLOAD, 1200, false, true}, {FAULT_UPLOAD, 1200, false, true}};
    HostRun run = Play("open disks\ncursor song.mp3\nanswer dialog 4\nanswer button 0\nget out\n"
                       "otherdir in\nanswer button 0\nput in up.mp3\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_FALSE(run.Has("UNANSWERED") || run.Has("HOST WARNING")) << run.transcript;
    EXPECT_EQ(FailureBoxes(run).size(), 2u) << run.transcript;
    EXPECT_EQ(CallResult(run, "GetFiles"), "-> 1") << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 1") << run.transcript;
    EXPECT_EQ(ReadLocal("out\\song.mp3"), Content(0, song));
    Player after = Reload();
    ASSERT_EQ(Names(after, 0), (std::vector<std::string>{"song.mp3", "up.mp3", "up.mp3"}));
    EXPECT_EQ(after.memories[0].files[1].size, 1200u);
    EXPECT_EQ(Content(0, after.memories[0].files[2]), std::string(5000, 'u'));
}

const char GET_ONE[] = "cursor song.mp3\nanswer dialog 4\nanswer button 1\nget out move\n";
const char PUT_ONE[] = "otherdir in\nanswer button 1\nput in song.mp3 move\n";

INSTANTIATE_TEST_SUITE_P(
    Table, FailureCauses,
    ::testing::Values(
        CauseCase{"Refused", OP_GET, {{FAULT_DOWNLOAD, 0, false}}, 1 << 20, GET_ONE, MFailDownload, MCauseRefused},
        CauseCase{"ShortCopyDownloaded", OP_GET, {{FAULT_DOWNLOAD, 1200, false, true}}, 1 << 20, GET_ONE, MFailDownload,
                  MCauseShortCopy},
        // The low-space warning first: go on.
        CauseCase{"MemoryFull", OP_PUT, {}, 4000, "otherdir in\nanswer button 0\nanswer button 1\nput in song.mp3\n",
                  MFailUpload, MCauseMemoryFull},
        // A copy of another size may be another file: it is not known to be the copy.
        CauseCase{"ShortCopyStored", OP_PUT, {{FAULT_UPLOAD, 1200, false, true}}, 1 << 20, PUT_ONE, MFailUpload,
                  MCauseNotKnownStored}),
    [](const ::testing::TestParamInfo<CauseCase>& info) { return std::string(info.param.title); });

}  // namespace

namespace {

// The player pulled out in the middle of a copy of three files, and put
// back (replug) at the first or second connect, or never. Retry connects
// again first; giving up closes the panel with no second message.
struct UnplugCase {
    const char* title;
    int replug;
    const char* answers;
    int connectBoxes;
    const char* done;
    const char* result;
};

class FailureUnplugged : public Failures, public ::testing::WithParamInterface<UnplugCase> {};

TEST_P(FailureUnplugged, RetryConnectsAgainAndGivingUpClosesThePanel) {
    const UnplugCase& c = GetParam();
    ThreeFiles(OP_GET);
    bool givenUp = std::string(c.result) == "-> 0";
    std::string list = givenUp ? "" : "list\n";
    HostRun run = PlayHeld("open disks\n" + Operation(OP_GET) + c.answers + Hold(1) + Call(OP_GET) + list, [&] {
        AppendToPlayer("fault download 0 unplug");
        AppendToPlayer("replug " + std::to_string(c.replug));
    });
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_FALSE(run.Has("UNANSWERED") || run.Has("HOST WARNING")) << run.transcript;
    EXPECT_EQ(CallResult(run, "GetFiles"), c.result) << run.transcript;
    std::vector<std::string> boxes = FailureBoxes(run);
    ASSERT_EQ(boxes.size(), 1u) << run.transcript;
    EXPECT_NE(boxes[0].find(BoxBody(MFailDownload, "MPIO:\\b.mp3", Msg(MCauseNoAnswer))), std::string::npos)
        << boxes[0];
    EXPECT_EQ(CountLines(run, "MESSAGE ", "help=\"Connection\" buttons=2 | " + Quoted(Msg(MBusyTitle)) + " | " +
                                              Quoted(Msg(MPlayerLine)) + " | " + Quoted(Msg(MNoAnswer))),
              c.connectBoxes)
        << run.transcript;
    const char* names[] = {"a.mp3", "b.mp3", "c.mp3"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LocalExists(std::string("out\\") + names[i]), c.done[i] == '+') << names[i];
    EXPECT_EQ(run.Has("(the plugin asked to close it)"), givenUp) << run.transcript;
    if (!givenUp) {
        EXPECT_TRUE(run.InOrder({"SCRIPT", "list", "PITEM 3 name=\"c.mp3\""})) << run.transcript;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailureUnplugged,
    ::testing::Values(UnplugCase{"BackAtTheFirstConnect", 1, "answer button 0\n", 0, "+++", "-> 1"},
                      UnplugCase{"BackAtTheSecondConnect", 2, "answer button 0\nanswer button 0\n", 1, "+++", "-> 1"},
                      UnplugCase{"GoneAndCancelled", 0, "answer button 3\n", 0, "+--", "-> 0"},
                      UnplugCase{"GoneAndRetried", 0, "answer button 0\nanswer button 1\n", 1, "+--", "-> 0"},
                      // The last file fails unasked; the re-read at the end asks for the player.
                      UnplugCase{"GoneAndSkippedAll", 0, "answer button 2\nanswer button 1\n", 1, "+--", "-> 0"}),
    [](const ::testing::TestParamInfo<UnplugCase>& info) { return std::string(info.param.title); });

// Ctrl+R and a tool on a panel whose player was pulled out meanwhile: the
// player is asked for again instead of showing an empty panel; one that
// stays away closes the panel.
struct AbsentCase {
    const char* title;
    const char* action;
    int replug;
    const char* answers;
    int connectBoxes;
    bool closed;
};

class FailureAbsentPlayer : public Failures, public ::testing::WithParamInterface<AbsentCase> {};

TEST_P(FailureAbsentPlayer, IsAskedForInsteadOfShowingAnEmptyPanel) {
    const AbsentCase& c = GetParam();
    player.memories[1].absent = true;
    AddFile(0, "a.mp3", 3000);
    AddFile(0, "b.mp3", 3000);
    HostRun run = PlayHeld("open disks\n" + Hold() + c.answers + c.action + (c.closed ? "" : "list\n"), [&] {
        AppendToPlayer("unplugged 1");
        AppendToPlayer("replug " + std::to_string(c.replug));
    });
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_FALSE(run.Has("UNANSWERED") || run.Has("HOST WARNING")) << run.transcript;
    EXPECT_EQ(CountLines(run, "MESSAGE ", "help=\"Connection\" buttons=2"), c.connectBoxes) << run.transcript;
    EXPECT_EQ(run.Has("(the plugin asked to close it)"), c.closed) << run.transcript;
    EXPECT_FALSE(run.Has("GetFindData panel=1 -> 1 items=0")) << "an empty panel";
    if (!c.closed) {
        EXPECT_TRUE(run.InOrder({"SCRIPT", "list", "PITEM 2 name=\"b.mp3\""})) << run.transcript;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailureAbsentPlayer,
    ::testing::Values(AbsentCase{"RereadBackAtOnce", "key Ctrl+R\n", 1, "", 0, false},
                      AbsentCase{"RereadRetried", "key Ctrl+R\n", 2, "answer button 0\n", 1, false},
                      AbsentCase{"RereadGivenUp", "key Ctrl+R\n", 0, "answer button 1\n", 1, true},
                      // The order tool: no menu of a player that is not there.
                      AbsentCase{"ToolGivenUp", "open plugins\n", 0, "answer menu 1\nanswer button 1\n", 1, true}),
    [](const ::testing::TestParamInfo<AbsentCase>& info) { return std::string(info.param.title); });

// The steps of one file, Retry and Cancel: a rename the player refuses, a
// format and a move in the playing order that fail once.
struct SingleCase {
    const char* title;
    std::vector<PlayerFault> faults;
    const char* script;  // the failure box's answer goes where %s stands
    int titleId;
    int what;
    const char* name;
    std::vector<std::string> retried;    // the internal memory's names after Retry
    std::vector<std::string> cancelled;  // after Cancel
};

class FailureOfOneStep : public Failures, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(FailureOfOneStep, RetryDoesItAgainAndCancelLeavesIt) {
    const SingleCase& c = GetParam();
    player.memories[1].absent = true;
    AddFile(0, "a.mp3", 3000);
    AddFile(0, "b.mp3", 3000);
    player.faults = c.faults;
    const Player start = player;
    for (int button = 0; button < 2; ++button) {
        SCOPED_TRACE(button == 0 ? "Retry" : "Cancel");
        player = start;
        // A name refused twice: the retry brings the box back.
        bool again = c.faults.size() == 2 && button == 0;
        std::string script = c.script;
        script.replace(script.find("%s"), 2, button == 0 ? (again ? "answer button 0\nanswer button 1\n" : "answer button 0\n")
                                                         : "answer button 1\n");
        HostRun run = Play("open disks\n" + script);
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_FALSE(run.Has("UNANSWERED") || run.Has("HOST WARNING")) << run.transcript;
        std::vector<std::string> boxes = FailureBoxes(run);
        ASSERT_EQ(boxes.size(), again ? 2u : 1u) << run.transcript;
        EXPECT_NE(boxes[0].find(" buttons=2 | " + Quoted(Msg(c.titleId)) +
                                BoxBody(c.what, c.name, Msg(MCauseRefused)) + "[&Retry] [&Cancel]"),
                  std::string::npos)
            << boxes[0];
        EXPECT_EQ(Names(Reload(), 0), button == 0 ? c.retried : c.cancelled);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailureOfOneStep,
    ::testing::Values(
        // The player refuses the name, again after Retry.
        SingleCase{"Rename", {{FAULT_RENAME, 0, false}, {FAULT_RENAME, 0, false}},
                   "cursor a.mp3\nanswer dialog 5 set 3=new.mp3\n%skey Shift+F6\n", MRenameTitle,
                   MFailRename, "MPIO:\\a.mp3", {"a.mp3", "b.mp3"}, {"a.mp3", "b.mp3"}},
        SingleCase{"Format", {{FAULT_FORMAT, 0, false}}, "answer menu 4\nanswer button 1\n%sopen plugins\n", MFormat,
                   MFailFormat, "internal memory", {}, {"a.mp3", "b.mp3"}},
        // Ctrl+Down on the first file, then Esc from the order menu.
        SingleCase{"OrderMove", {{FAULT_MOVE, 0, false}}, "answer menu 1\nanswer menu 0 break 1\n%sanswer esc\nopen plugins\n",
                   MChangeOrder, MFailOrderMove, "MPIO:\\a.mp3", {"b.mp3", "a.mp3"}, {"a.mp3", "b.mp3"}}),
    [](const ::testing::TestParamInfo<SingleCase>& info) { return std::string(info.param.title); });

}  // namespace

namespace {

// The second step of one file fails: the erase after a move's download, or
// the erase of the old copy once a replacing copy is stored. Cancel stops
// there, and the item keeps its selection; the download stays done, the
// replacing copy is taken back.
TEST_P(FailuresOnBoth, AFailedEraseAfterAMoveOrAReplaceIsToldAsSuch) {
    struct Case {
        const char* title;
        const char* script;
        int titleId;
        int what;
    } cases[] = {
        {"move", "select song.mp3\nanswer dialog 4\nanswer button 1\nget out move\n", MMoveTitle, MFailErase},
        {"replace", "otherdir in\nanswer dialog button 0\nanswer button 1\nput in song.mp3\n", MCopyTitle, MFailEraseOld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        player.memories[0].files.clear();
        AddFile(0, "song.mp3", 3000);
        player.faults = {{FAULT_ERASE, 0, false}};
        Write("in\\song.mp3", std::string(4000, 'n'));
        DeleteFileA((folder + "out\\song.mp3").c_str());
        HostRun run = Play("open disks\n" + std::string(c.script));
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_FALSE(run.Has("UNANSWERED") || run.Has("HOST WARNING")) << run.transcript;
        std::vector<std::string> boxes = FailureBoxes(run);
        ASSERT_EQ(boxes.size(), 1u) << run.transcript;
        EXPECT_NE(boxes[0].find(Quoted(Msg(c.titleId)) + BoxBody(c.what, "MPIO:\\song.mp3", Msg(MCauseRefused))),
                  std::string::npos)
            << boxes[0];
        EXPECT_TRUE(run.Has("kept: \"song.mp3\"")) << run.transcript;
        Player after = Reload();
        bool move = std::string(c.title) == "move";
        // The move's copy is made; the replacing copy, cancelled, is taken
        // back, so that one file of the name stays: the old one.
        ASSERT_EQ(after.memories[0].files.size(), 1u);
        EXPECT_EQ(after.memories[0].files[0].size, 3000u);
        if (move) {
            EXPECT_EQ(ReadLocal("out\\song.mp3").size(), 3000u);
        }
    }
}

INSTANTIATE_ON_BOTH_BUILDS(FailuresOnBoth);

}  // namespace
