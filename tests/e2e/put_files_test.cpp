#include <gtest/gtest.h>

#include <algorithm>

#include "held_scenario.h"
#include "host/messages.h"
#include "transcript_text.h"

namespace {

class PutFiles : public HeldScenarioTest {
protected:
    // A local file to put, in the folder "in".
    std::string Local(const std::string& name, size_t size, char fill = 'x') {
        std::string content(size, fill);
        for (size_t i = 0; i < size; i += 97) content[i] = static_cast<char>(i / 97);
        Write("in\\" + name, content);
        return content;
    }

    // The memory that holds name (-1 for none) and the file there.
    int Where(const Player& state, const std::string& name, PlayerFile* found = nullptr) {
        for (int memory = 0; memory < 2; ++memory)
            for (const PlayerFile& file : state.memories[memory].files)
                if (file.name == name) {
                    if (found) *found = file;
                    return memory;
                }
        return -1;
    }

    std::string StoredContent(const Player& state, const std::string& name) {
        PlayerFile file;
        int memory = Where(state, name, &file);
        return memory < 0 ? "<not stored>" : Content(memory, file);
    }


    // The put of the named files of "in", which the other panel shows.
    static std::string Put(const std::string& names, const std::string& options = "") {
        return "otherdir in\nput in " + names + options + "\n";
    }
};
class PutFilesOnBoth : public OnBothBuilds<PutFiles> {};

// Which memory a file goes to, given the free space of both: a move, so a
// refused file also shows that its local file is kept.
struct MemoryCase {
    uint32_t internalFree;
    uint32_t externalFree;
    uint32_t size;
    int memory;  // -1: sent to the internal memory, which refuses it
};

class PutFilesMemory : public PutFiles, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(PutFilesMemory, ChoosesByTheFreeSpaceOfBothMemories) {
    const MemoryCase& c = GetParam();
    player.memories[0].capacity = c.internalFree;
    player.memories[1].capacity = c.externalFree;
    std::string content = Local("song.mp3", c.size);
    HostRun run = Play("open disks\n" + Put("song.mp3", " move"));
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_FALSE(run.Has(Quoted(Msg(MNoSpaceTitle)))) << run.transcript;
    Player after = Reload();
    EXPECT_EQ(Where(after, "song.mp3"), c.memory);
    if (c.memory >= 0) {
        EXPECT_EQ(CallResult(run, "PutFiles"), "-> 1") << run.transcript;
        EXPECT_EQ(StoredContent(after, "song.mp3"), content);
        EXPECT_FALSE(LocalExists("in\\song.mp3"));
    } else {
        EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
        EXPECT_EQ(ReadLocal("in\\song.mp3"), content);
    }
}

INSTANTIATE_TEST_SUITE_P(Boundaries, PutFilesMemory,
                         ::testing::Values(MemoryCase{1000, 5000, 1000, 0},    // fits the internal exactly
                                           MemoryCase{1000, 1001, 1001, -1},   // fits the card exactly
                                           MemoryCase{1000, 1002, 1001, 1}));  // more room on the card

// An album is placed by the room the whole put needs, before its first file
// is stored: on the internal memory where that holds it all, else on the
// card where that does; where neither does but both together do, a warning
// offers to store each file where it fits. Each row: the free bytes of both
// memories, the answer, the memory each of the four files of 20,000 bytes
// ends on (-1: not stored) and the result.
TEST_P(PutFilesOnBoth, AnAlbumIsPlacedByTheRoomItNeedsWhole) {
    struct Case {
        uint32_t internalFree;
        uint32_t externalFree;
        const char* answer;  // "" for no warning
        std::vector<int> memories;
        const char* result;
    } cases[] = {
        {100000, 1 << 20, "", {0, 0, 0, 0}, "-> 1"},
        {50000, 1 << 20, "", {1, 1, 1, 1}, "-> 1"},
        {50000, 45000, "answer button 0\n", {0, 0, 1, 1}, "-> 1"},
        {50000, 45000, "answer button 1\n", {-1, -1, -1, -1}, "-> 0"},
    };
    const char* names[] = {"1 a.mp3", "2 b.mp3", "3 c.mp3", "4 d.mp3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.internalFree) + " " + std::to_string(c.externalFree) + " " + c.answer);
        player = Player();
        player.memories[0].capacity = c.internalFree;
        player.memories[1].capacity = c.externalFree;
        std::vector<std::string> contents;
        for (const char* name : names) contents.push_back(Local(name, 20000, name[0]));
        HostRun run = Play("open disks\n" + std::string(c.answer) +
                           Put("\"1 a.mp3\" \"2 b.mp3\" \"3 c.mp3\" \"4 d.mp3\""));
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
        EXPECT_EQ(run.Has(Quoted(Msg(MNoMemoryHoldsAll))), *c.answer != 0) << run.transcript;
        EXPECT_TRUE(FailureBoxes(run).empty()) << run.transcript;
        EXPECT_EQ(CallResult(run, "PutFiles"), c.result) << run.transcript;
        Player after = Reload();
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(names[i]);
            EXPECT_EQ(Where(after, names[i]), c.memories[i]);
            if (c.memories[i] >= 0) {
                EXPECT_EQ(StoredContent(after, names[i]), contents[i]);
            }
        }
    }
}

// Files that together exceed the free space of both memories bring a
// warning; it names the memory the previous put on this
// panel chose. Declined, nothing is stored and the panel is not re-read.
struct SpaceCase {
    bool earlierPutToTheCard;
    bool confirmed;
};

class PutFilesLowSpace : public PutFiles, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(PutFilesLowSpace, WarnsAndGoesOnOnlyWhenConfirmed) {
    const SpaceCase& c = GetParam();
    player.memories[0].capacity = 1000;
    player.memories[1].capacity = 6000;
    // Either way a file of 2000 bytes is on the card before the big ones.
    std::string small = Local("small.mp3", 2000);
    std::string big1 = Local("big1.mp3", 2600);
    Local("big2.mp3", 2600);
    std::string script = "open disks\n";
    if (c.earlierPutToTheCard)
        script += Put("small.mp3");
    else
        AddFile(1, "small.mp3", 2000);
    script += std::string(c.confirmed ? "answer button 0\n" : "answer button 1\n") + Put("big1.mp3 big2.mp3");
    HostRun run = Play(script);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    size_t call = c.earlierPutToTheCard ? 1 : 0;

    std::string memory = Msg(c.earlierPutToTheCard ? MExternalMemory : MInternalMemory);
    EXPECT_TRUE(run.InOrder({"MESSAGE flags=0x1 ", Quoted(Msg(MNoSpaceTitle)), Quoted(Msg(MNoSpaceText) + " " + memory),
                             "[C&ontinue] [&Cancel] -> " + std::string(c.confirmed ? "0" : "1")}))
        << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles", call), "-> 0") << run.transcript;
    Player after = Reload();
    if (c.confirmed) {
        // The first big file goes to the card; the second, sent there too, no
        // longer fits.
        EXPECT_EQ(StoredContent(after, "big1.mp3"), big1);
        EXPECT_EQ(Where(after, "big2.mp3"), -1);
        EXPECT_TRUE(run.Has("SELECTION after PutFiles kept: \"big2.mp3\"")) << run.transcript;
    } else {
        EXPECT_EQ(Where(after, "big1.mp3"), -1);
        EXPECT_EQ(Where(after, "big2.mp3"), -1);
        size_t warned = run.transcript.find(Quoted(Msg(MNoSpaceTitle)));
        size_t ended = run.transcript.find("PutFiles panel=", warned);
        EXPECT_EQ(run.transcript.substr(warned, ended - warned).find("FCTL_UPDATEPANEL"), std::string::npos)
            << run.transcript;
    }
    if (c.earlierPutToTheCard) {
        EXPECT_EQ(StoredContent(after, "small.mp3"), small);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PutFilesLowSpace,
                         ::testing::Values(SpaceCase{true, true}, SpaceCase{true, false}, SpaceCase{false, false}));

// a.mp3 on the internal memory and b.mp3 on the card have local files of
// the same name, c.mp3 has none. Each row: the answers to the overwrite
// question, and what the player holds under each name afterwards ('n' the
// local file, 'o' the player's old file, 'k' the old file with the local
// one beside it as "a (2).mp3", '-' nothing). A put that left a file out is
// not done; one the user stopped is cancelled.
struct OverwriteCase {
    std::string answers;
    bool move;
    int questions;
    std::string outcome;
    std::string kept;
    std::string result;
};

class PutFilesOverwrite : public PutFiles, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(PutFilesOverwrite, EachAnswerReplacesSkipsOrStops) {
    const OverwriteCase& c = GetParam();
    const std::string names[3] = {"a.mp3", "b.mp3", "c.mp3"};
    AddFile(0, "a.mp3", 1000);
    AddFile(1, "b.mp3", 1000);
    Player before = player;
    std::string local[3];
    for (int i = 0; i < 3; ++i) local[i] = Local(names[i], 1500, 'a' + i);
    HostRun run = Play("open disks\n" + c.answers + Put("a.mp3 b.mp3 c.mp3", c.move ? " move" : ""));
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), c.result) << run.transcript;
    EXPECT_EQ(CountQuestions(run, MOverwriteText), c.questions) << run.transcript;
    EXPECT_TRUE(run.Has("SELECTION after PutFiles kept: " + c.kept + "\n")) << run.transcript;
    size_t asked = run.transcript.rfind(Quoted(Msg(MOverwriteText)));
    size_t refreshed = run.transcript.rfind("CONTROL FCTL_UPDATEPANEL", run.transcript.find("PutFiles panel="));
    EXPECT_TRUE(refreshed != std::string::npos && refreshed > asked) << "the panel is re-read at the end";
    // A move shows both panels before each local file goes, and the end
    // shows both once more.
    EXPECT_EQ(CountBetween(run, "PutFiles 0 ", "PutFiles panel=", "CONTROL FCTL_REDRAWANOTHERPANEL handle"),
              1 + (c.move ? static_cast<int>(c.outcome.size() - std::count(c.outcome.begin(), c.outcome.end(), 'o') -
                                               std::count(c.outcome.begin(), c.outcome.end(), '-'))
                          : 0))
        << run.transcript;

    Player after = Reload();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        char outcome = c.outcome[i];
        std::string kept = names[i].substr(0, 1) + " (2).mp3";
        if (outcome == 'n') {
            // A replaced file stays in the memory of the file it replaces, at
            // its place; a new one goes where there is room.
            EXPECT_EQ(Where(after, names[i]), i == 1 ? 1 : 0);
            EXPECT_EQ(StoredContent(after, names[i]), local[i]);
        } else if (outcome == 'o' || outcome == 'k') {
            EXPECT_EQ(StoredContent(after, names[i]), StoredContent(before, names[i]));
        } else {
            EXPECT_EQ(Where(after, names[i]), -1);
        }
        if (outcome == 'k')
            EXPECT_EQ(StoredContent(after, kept), local[i]);
        else
            EXPECT_EQ(Where(after, kept), -1);
        bool stored = outcome == 'n' || outcome == 'k';
        EXPECT_EQ(LocalExists("in\\" + names[i]), !(c.move && stored));
    }
    EXPECT_EQ(after.memories[0].files.size() + after.memories[1].files.size(),
              3 - static_cast<size_t>(std::count(c.outcome.begin(), c.outcome.end(), '-')) +
                  static_cast<size_t>(std::count(c.outcome.begin(), c.outcome.end(), 'k')));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PutFilesOverwrite,
    ::testing::Values(OverwriteCase{"answer dialog button 0\nanswer dialog button 2\n", false, 2, "non", "\"b.mp3\"", "-> 0"},
                      OverwriteCase{"answer dialog button 1\n", false, 1, "nnn", "none", "-> 1"},
                      OverwriteCase{"answer dialog button 2\nanswer dialog button 0\n", false, 2, "onn", "\"a.mp3\"", "-> 0"},
                      OverwriteCase{"answer dialog button 3\n", false, 1, "oon", "\"a.mp3\", \"b.mp3\"", "-> 0"},
                      OverwriteCase{"answer dialog button 4\nanswer dialog button 2\n", false, 2, "kon", "\"b.mp3\"", "-> 0"},
                      OverwriteCase{"answer dialog button 5\n", false, 1, "kkn", "none", "-> 1"},
                      OverwriteCase{"answer dialog button 6\n", false, 1, "oo-", "\"a.mp3\", \"b.mp3\", \"c.mp3\"", "-> -1"},
                      OverwriteCase{"answer esc\n", false, 1, "oo-", "\"a.mp3\", \"b.mp3\", \"c.mp3\"", "-> -1"},
                      OverwriteCase{"answer dialog button 1\n", true, 1, "nnn", "none", "-> 1"},
                      OverwriteCase{"answer dialog button 0\nanswer dialog button 2\n", true, 2, "non", "\"b.mp3\"", "-> 0"},
                      OverwriteCase{"answer dialog button 5\n", true, 1, "kkn", "none", "-> 1"}));

TEST_P(PutFilesOnBoth, TheStoredFileIsNamedAsTheLocalFileCaseAndAccentsIncluded) {
    AddFile(0, "song.mp3", 1000);
    PlayerFile old = player.memories[0].files[0];
    std::string capital = Local("Song.mp3", 1200);
    std::string accented = Local("caf\xe9.mp3", 1300);  // this process names files in ANSI
    // The host lists local names in OEM: 0x82 is the same letter.
    HostRun run = Play("open disks\n" + Put("Song.mp3 caf\x82.mp3") + "list\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 1") << run.transcript;
    EXPECT_FALSE(run.Has(Quoted(Msg(MOverwriteText)))) << "song.mp3 is another name";
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"song.mp3", "Song.mp3", "caf\xe9.mp3"}));
    EXPECT_EQ(Content(0, after.memories[0].files[0]), Content(0, old));
    EXPECT_EQ(Content(0, after.memories[0].files[1]), capital);
    EXPECT_EQ(Content(0, after.memories[0].files[2]), accented);
    EXPECT_TRUE(run.InOrder({"SCRIPT 4: list", "PITEM 3 name=\"caf\x82.mp3\" size=1300 "})) << run.transcript;
}

// A fault in the second of three uploads of a move, with the player pulled
// out or not: the first file is stored and its local file gone; the others
// stay local and selected, and nothing of them is on the player.
class PutFilesFault : public PutFiles, public ::testing::WithParamInterface<bool> {};

TEST_P(PutFilesFault, KeepsWhatWasDoneAndLosesNothing) {
    bool unplug = GetParam();
    std::string first = Local("a.mp3", 3000);
    std::string second = Local("b.mp3", 70000);
    std::string third = Local("c.mp3", 3000);
    HostRun run = PlayHeld("open disks\n" + Hold(1) + Put("a.mp3 b.mp3 c.mp3", " move"),
                           [&] { AppendToPlayer(std::string("fault upload 40000") + (unplug ? " unplug" : "")); });
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
    EXPECT_TRUE(run.Has("SELECTION after PutFiles kept: \"b.mp3\", \"c.mp3\"\n")) << run.transcript;
    EXPECT_FALSE(LocalExists("in\\a.mp3"));
    EXPECT_EQ(ReadLocal("in\\b.mp3"), second);
    EXPECT_EQ(ReadLocal("in\\c.mp3"), third);
    Player after = Reload();
    EXPECT_EQ(after.unplugged, unplug);
    EXPECT_EQ(Names(after, 0), std::vector<std::string>{"a.mp3"});
    EXPECT_EQ(StoredContent(after, "a.mp3"), first);
}

INSTANTIATE_TEST_SUITE_P(PlayerPulledOut, PutFilesFault, ::testing::Bool());

TEST_P(PutFilesOnBoth, EscInTheMiddleOfAMoveKeepsTheLocalFileAndStoresNothingOfIt) {
    // 64 KB a second in 8 KB chunks: the second file takes 16 s.
    player.speed = 64 * 1024;
    player.chunk = 8 * 1024;
    std::string first = Local("short.mp3", 4000);
    std::string second = Local("long.mp3", 1 << 20);
    HostRun run = Play("open disks\nanswer button 0\nesc at progress 3\n" + Put("short.mp3 long.mp3", " move"));
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> -1") << run.transcript;
    EXPECT_TRUE(run.Has("SELECTION after PutFiles kept: \"long.mp3\"\n")) << run.transcript;
    EXPECT_FALSE(LocalExists("in\\short.mp3"));
    EXPECT_EQ(ReadLocal("in\\long.mp3"), second);
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), std::vector<std::string>{"short.mp3"});
    EXPECT_EQ(StoredContent(after, "short.mp3"), first);
}

// The stored file is the one whose number was not there before the upload,
// wherever the player put it: a player that stores it in front, takes it
// short there, or calls an upload done that stored nothing never costs
// another file its name or its content. A failure is told and retried.
struct StoredCase {
    const char* title;
    PlayerFault fault;
    uint32_t lastSize;  // of c.mp3, the last file before the put
    int cause;          // of the failure box; -1 for none
    std::vector<std::string> names;
};

class PutFilesStored : public PutFiles, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(PutFilesStored, IsANumberThatWasNotThereBefore) {
    const StoredCase& c = GetParam();
    AddFile(0, "a.mp3", 1000);
    AddFile(0, "b.mp3", 1000);
    AddFile(0, "c.mp3", c.lastSize);
    Player before = player;
    player.faults = {c.fault};
    std::string local = Local("new.mp3", 2000);
    HostRun run = Play("open disks\n" + std::string(c.cause < 0 ? "" : "answer button 0\n") + Put("new.mp3"));
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 1") << run.transcript;
    std::vector<std::string> boxes = FailureBoxes(run);
    ASSERT_EQ(boxes.size(), c.cause < 0 ? 0u : 1u) << run.transcript;
    if (c.cause >= 0) {
        EXPECT_NE(boxes[0].find(Quoted(Msg(MFailUpload)) + " | " + Quoted(folder + "in\\new.mp3") + " | " +
                                Quoted(Msg(c.cause)) + " | [&Retry] [&Cancel] -> 0"),
                  std::string::npos)
            << boxes[0];
    }
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), c.names);
    // The copy stored whole is the last file of that name.
    std::string whole = "<not stored>";
    for (const PlayerFile& file : after.memories[0].files)
        if (file.name == "new.mp3") whole = Content(0, file);
    EXPECT_EQ(whole, local);
    for (const PlayerFile& file : before.memories[0].files) {
        PlayerFile now;
        ASSERT_EQ(Where(after, file.name, &now), 0) << file.name;
        EXPECT_EQ(now.number, file.number) << file.name;
        EXPECT_EQ(Content(0, now), Content(0, file)) << file.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Players, PutFilesStored,
    ::testing::Values(
        StoredCase{"InFront", {FAULT_UPLOAD, 0xFFFFFFFF, false, false, true}, 1000, -1,
                   {"new.mp3", "a.mp3", "b.mp3", "c.mp3"}},
        // A file of another size may be another file: it is left as it is.
        StoredCase{"ShortInFront", {FAULT_UPLOAD, 100, false, false, true}, 1000, MCauseNotKnownStored,
                   {"new.mp3", "a.mp3", "b.mp3", "c.mp3", "new.mp3"}},
        StoredCase{"NothingStored", {FAULT_UPLOAD, 0xFFFFFFFF, false, false, false, true}, 1000, MCauseRefused,
                   {"a.mp3", "b.mp3", "c.mp3", "new.mp3"}},
        StoredCase{"NothingStoredAfterAFileOfTheSameSize", {FAULT_UPLOAD, 0xFFFFFFFF, false, false, false, true}, 2000,
                   MCauseRefused, {"a.mp3", "b.mp3", "c.mp3", "new.mp3"}}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.title; });

// The walk that notes the memory's numbers before an upload, cut short by a
// failed find-next, misses c.mp3; the player then stores the copy in front.
// Two numbers are new afterwards: neither is known to be the copy, so the
// step fails and c.mp3 keeps its name, its number and its content, whatever
// its size.
TEST_F(PutFiles, AWalkCutShortBeforeTheUploadTouchesNoOtherFile) {
    for (uint32_t lastSize : {1000u, 2000u}) {
        SCOPED_TRACE(lastSize);
        player.memories[0].files.clear();
        AddFile(0, "a.mp3", 1000);
        AddFile(0, "b.mp3", 1000);
        PlayerFile last = AddFile(0, "c.mp3", lastSize);
        Local("new.mp3", 2000);
        // Once the panel is listed: the put's own walk is the one cut short.
        HostRun run = PlayHeld("open disks\n" + Hold() + "answer button 1\n" + Put("new.mp3", " move"), [&] {
            AppendToPlayer("fault findnext 1");
            AppendToPlayer("fault upload 4294967295 front");
        });
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
        std::vector<std::string> boxes = FailureBoxes(run);
        ASSERT_EQ(boxes.size(), 1u) << run.transcript;
        EXPECT_NE(boxes[0].find(Quoted(Msg(MFailUpload)) + " | " + Quoted(folder + "in\\new.mp3") + " | " +
                                Quoted(Msg(MCauseNotKnownStored)) + " | [&Retry] [&Cancel] -> 1"),
                  std::string::npos)
            << boxes[0];
        Player after = Reload();
        EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"new.mp3", "a.mp3", "b.mp3", "c.mp3"}));
        PlayerFile now;
        ASSERT_EQ(Where(after, "c.mp3", &now), 0);
        EXPECT_EQ(now.number, last.number);
        EXPECT_EQ(Content(0, now), Content(0, last));
        EXPECT_TRUE(LocalExists("in\\new.mp3"));
    }
}

// A player whose highest number is taken gives a new file the lowest free
// one, also a number that a file erased earlier in the same put had: each
// file of the put is still found by its number, and no other file is taken
// for it.
TEST_F(PutFiles, EachFileIsFoundAlsoWhereTheNumberOfAnErasedFileIsTakenAgain) {
    AddFile(0, "a.mp3", 1000).number = 1;
    AddFile(0, "top.mp3", 1000).number = 0xFFFF;
    std::string c = Local("c.mp3", 2000, 'c'), a = Local("a.mp3", 3000, 'a'), d = Local("d.mp3", 4000, 'd');
    HostRun run = Play("open disks\nanswer dialog button 0\n" + Put("c.mp3 a.mp3 d.mp3"));
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 1") << run.transcript;
    EXPECT_TRUE(FailureBoxes(run).empty()) << run.transcript;
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"a.mp3", "top.mp3", "c.mp3", "d.mp3"}));
    EXPECT_EQ(StoredContent(after, "c.mp3"), c);
    EXPECT_EQ(StoredContent(after, "a.mp3"), a);
    EXPECT_EQ(StoredContent(after, "d.mp3"), d);
    PlayerFile top;
    ASSERT_EQ(Where(after, "top.mp3", &top), 0);
    EXPECT_EQ(top.number, 0xFFFFu);
    EXPECT_EQ(top.size, 1000u);
}

// The player gives a stored file the name part of the path it was handed,
// in the host's code page; the name it is given afterwards may be refused.
// The copy is then no copy of the file: it is removed and the failure told,
// and a move keeps its local file.
TEST_F(PutFiles, ARefusedNameIsToldAndTheMisnamedCopyRemoved) {
    struct Case {
        int button;
        const char* result;
        std::vector<std::string> names;
    } cases[] = {{0, "-> 1", {"caf\xe9.mp3"}}, {1, "-> 0", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        player.faults = {{FAULT_RENAME, 0, false}};
        std::string accented = Local("caf\xe9.mp3", 1300);  // this process names files in ANSI
        HostRun run = Play("open disks\nanswer button " + std::to_string(c.button) + "\n" +
                           Put("caf\x82.mp3", " move"));
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        EXPECT_EQ(CallResult(run, "PutFiles"), c.result) << run.transcript;
        std::vector<std::string> boxes = FailureBoxes(run);
        ASSERT_EQ(boxes.size(), 1u) << run.transcript;
        EXPECT_NE(boxes[0].find(Quoted(Msg(MFailUpload)) + " | " + Quoted(folder + "in\\caf\x82.mp3") + " | " +
                                Quoted(Msg(MCauseNameRefused)) + " | "),
                  std::string::npos)
            << boxes[0];
        Player after = Reload();
        EXPECT_EQ(Names(after, 0), c.names);
        EXPECT_EQ(LocalExists("in\\caf\xe9.mp3"), c.button == 1);
    }
}

// "Σigma.mp3": the OEM page has Sigma, the ANSI page, in which the player
// keeps its names, has not. Nothing is stored, never "Sigma.mp3" in its
// place; the message names the file as the host shows it.
TEST_P(PutFilesOnBoth, ANameTheAnsiPageCannotHoldIsRefusedNotBestFitted) {
    CreateDirectoryA((folder + "in").c_str(), nullptr);
    std::wstring path = std::wstring(folder.begin(), folder.end()) + L"in\\\u03a3igma.mp3";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written;
    WriteFile(file, "sigma", 5, &written, nullptr);
    CloseHandle(file);
    Local("plain.mp3", 100);
    HostRun run = Play("open disks\nanswer button 0\n" + Put("\"\xE4igma.mp3\" plain.mp3"));
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(CallResult(run, "PutFiles"), "-> 0") << run.transcript;
    EXPECT_TRUE(run.InOrder({Quoted(Msg(MNameNotHeld)), Quoted("\xE4igma.mp3"), Quoted(Msg(MCodePageOnly))}))
        << run.transcript;
    EXPECT_TRUE(Names(Reload(), 0).empty());
    DeleteFileW(path.c_str());
}

INSTANTIATE_ON_BOTH_BUILDS(PutFilesOnBoth);

}  // namespace
