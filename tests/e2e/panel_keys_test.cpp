#include <gtest/gtest.h>

#include <algorithm>

#include "held_scenario.h"
#include "host/messages.h"
#include "sim/player_folder.h"
#include "transcript_text.h"

namespace {

class PanelKeys : public HeldScenarioTest {
protected:
    void SetUp() override {
        HeldScenarioTest::SetUp();
        for (const char* name : {"i1.mp3", "i2.mp3", "i3.mp3"}) AddFile(0, name, 1000);
        for (const char* name : {"c1.mp3", "c2.mp3", "c3.mp3"}) AddFile(1, name, 2000);
    }

    // The panel's names as the list on script line `line` printed them.
    std::vector<std::string> Listed(const HostRun& run, int line) {
        std::string start = "SCRIPT " + std::to_string(line) + ": list";
        size_t from = run.transcript.find(start);
        size_t to = run.transcript.find("SCRIPT ", from + start.size());
        std::vector<std::string> names;
        for (size_t at = run.transcript.find("PITEM ", from); at < to; at = run.transcript.find("PITEM ", at + 1)) {
            size_t name = run.transcript.find("name=\"", at) + 6;
            names.push_back(run.transcript.substr(name, run.transcript.find('"', name) - name));
        }
        return names;
    }

    std::string Handled(const HostRun& run, const std::string& key) {
        std::vector<std::string> lines = EventLines(run, ExportName(run, "ProcessKey") + " panel=1 key=");
        for (const std::string& line : lines)
            if (line.find("(" + key + ") -> ") != std::string::npos) return line.substr(line.find(") -> ") + 2, 4);
        return "<not offered>";
    }
};
class PanelKeysOnBoth : public OnBothBuilds<PanelKeys> {};

TEST_P(PanelKeysOnBoth, CtrlRFetchesTheListingFromThePlayerAgain) {
    HostRun run = PlayHeld("open disks\nlist\n" + Hold() + "list\nkey Ctrl+R\nlist\n", [&] {
        Player changed = Reload();
        changed.memories[1].files.erase(changed.memories[1].files.begin());
        changed.memories[0].files.push_back(PlayerFile{9, "new.mp3", 0x3021, 0x6000, 500});
        ASSERT_TRUE(SavePlayer(playerFolder, changed));
    });
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::vector<std::string> before = {"..", "i1.mp3", "i2.mp3", "i3.mp3", "c1.mp3", "c2.mp3", "c3.mp3"};
    EXPECT_EQ(Listed(run, 2), before);
    EXPECT_EQ(Listed(run, 5), before) << "a plain refresh shows the panel's own list";
    EXPECT_EQ(Handled(run, "Ctrl+R"), "-> 1");
    EXPECT_EQ(Listed(run, 7), (std::vector<std::string>{"..", "i1.mp3", "i2.mp3", "i3.mp3", "new.mp3", "c2.mp3", "c3.mp3"}));
}

TEST_F(PanelKeys, OtherKeysAndOtherStatesGoToTheHost) {
    HostRun run = Play("open disks\nkey Ctrl+Shift+R\nkey Alt+R\nkey R\nkey Shift+R\nkey Ctrl+F6\nkey F6\ncursor i2.mp3\nkey F4\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    for (const char* key : {"Ctrl+Shift+R", "Alt+R", "R", "Shift+R", "Ctrl+F6", "F6", "F4"}) {
        EXPECT_TRUE(run.Has(std::string("KEY ") + key + " left to the host")) << key << "\n" << run.transcript;
    }
    EXPECT_FALSE(run.Has("DIALOG ")) << run.transcript;
    EXPECT_EQ(run.transcript.find("FCTL_UPDATEPANEL", run.transcript.find("SCRIPT 2")), std::string::npos)
        << "nothing was re-read";
}

// Shift+F6 renames the file under the cursor; it keeps its number and its
// place in its own memory's order, also on the card.
struct RenameCase {
    std::string current;
    std::string typed;  // OEM, as the user types it
    int memory;
    std::vector<std::string> order;  // ANSI, as the player keeps it
};

class PanelKeysRename : public PanelKeys, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(PanelKeysRename, RenamesTheFileInItsPlace) {
    const RenameCase& c = GetParam();
    Player before = player;
    HostRun run = Play("open disks\ncursor " + c.current + "\nanswer dialog 5 set 3=" + c.typed + "\nkey Shift+F6\nlist\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(DialogItemData(run, 0), Quoted(Msg(MRenameTitle)));
    EXPECT_EQ(DialogItemData(run, 1), Quoted(Msg(MRenameTitle) + " \"" + c.current + "\""));
    EXPECT_EQ(DialogItemData(run, 2), Quoted(Msg(MProgressTo)));
    EXPECT_EQ(DialogItemData(run, 3), Quoted(c.current));
    EXPECT_EQ(Handled(run, "Shift+F6"), "-> 1");
    std::vector<std::string> listed = Listed(run, 5);
    EXPECT_NE(std::find(listed.begin(), listed.end(), c.typed), listed.end()) << "the panel was re-read";

    Player after = Reload();
    EXPECT_EQ(Names(after, c.memory), c.order);
    EXPECT_EQ(Names(after, 1 - c.memory), Names(before, 1 - c.memory));
    for (size_t i = 0; i < after.memories[c.memory].files.size(); ++i)
        EXPECT_EQ(after.memories[c.memory].files[i].number, before.memories[c.memory].files[i].number) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelKeysRename,
    ::testing::Values(RenameCase{"i2.mp3", "new.mp3", 0, {"i1.mp3", "new.mp3", "i3.mp3"}},
                      RenameCase{"c2.mp3", "new.mp3", 1, {"c1.mp3", "new.mp3", "c3.mp3"}},
                      RenameCase{"c1.mp3", "caf\x82.mp3", 1, {"caf\xe9.mp3", "c2.mp3", "c3.mp3"}}));

// Shift+F6 is taken in every case, so the host's own rename never runs in
// this panel; these leave the player as it was.
struct NoRenameCase {
    const char* what;
    bool emptyPlayer;
    std::string script;
    bool dialog;
};

class PanelKeysNoRename : public PanelKeys, public ::testing::WithParamInterface<NoRenameCase> {};

TEST_P(PanelKeysNoRename, TakesTheKeyAndChangesNothing) {
    const NoRenameCase& c = GetParam();
    if (c.emptyPlayer) {
        player.memories[0].files.clear();
        player.memories[1].files.clear();
    }
    Player before = player;
    HostRun run = Play("open disks\n" + c.script + "key Shift+F6\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(Handled(run, "Shift+F6"), "-> 1") << run.transcript;
    EXPECT_EQ(run.Has("DIALOG "), c.dialog) << run.transcript;
    size_t key = run.transcript.find("key Shift+F6");
    EXPECT_EQ(run.transcript.find("MESSAGE ", key), std::string::npos) << "nothing is shown";
    EXPECT_EQ(run.transcript.find("FCTL_UPDATEPANEL", key), std::string::npos) << "nothing is re-read";
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), Names(before, 0));
    EXPECT_EQ(Names(after, 1), Names(before, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelKeysNoRename,
    ::testing::Values(NoRenameCase{"an empty panel", true, "", false},
                      NoRenameCase{"the .. item", false, "cursor 0\n", false},
                      NoRenameCase{"Esc", false, "cursor i1.mp3\nanswer esc\n", true},
                      NoRenameCase{"the cancel button", false, "cursor i1.mp3\nanswer dialog 6 set 3=x.mp3\n", true}));

TEST_P(PanelKeysOnBoth, AFileWithALongNameCanBeRenamed) {
    std::string name = std::string(PLAYER_NAME_LIMIT - 4, 'n') + ".mp3";
    AddFile(0, name, 100);
    HostRun run = Play("open disks\ncursor 4\nanswer dialog 5 set 3=short.mp3\nkey Shift+F6\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_FALSE(run.Has("FAULT")) << run.transcript;
    EXPECT_LT(DialogItemData(run, 1).size(), 300u);
    EXPECT_EQ(Names(Reload(), 0), (std::vector<std::string>{"i1.mp3", "i2.mp3", "i3.mp3", "short.mp3"}));
}

// The field holds only the start of such a name: confirmed as shown, it is
// no new name, and the player keeps the whole one.
TEST_F(PanelKeys, ALongNameConfirmedAsShownIsNotCut) {
    std::string name = std::string(PLAYER_NAME_LIMIT - 4, 'n') + ".mp3";
    AddFile(0, name, 100);
    HostRun run = Play("open disks\ncursor 4\nanswer dialog 5\nkey Shift+F6\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(Names(Reload(), 0), (std::vector<std::string>{"i1.mp3", "i2.mp3", "i3.mp3", name}));
}

}  // namespace

namespace {

// The dialog closed with the name as it was sends nothing: the OEM form of
// this name (0x80, 0x8A) does not convert back to the player's bytes.
TEST_P(PanelKeysOnBoth, AnUnchangedNameIsNotSent) {
    AddFile(0, "\x80uro \x8A.mp3", 100);
    Player before = player;
    HostRun run = Play("open disks\ncursor 4\nanswer dialog 5\nkey Shift+F6\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(Handled(run, "Shift+F6"), "-> 1");
    EXPECT_EQ(Names(Reload(), 0), Names(before, 0));
}

INSTANTIATE_ON_BOTH_BUILDS(PanelKeysOnBoth);

// A name the player cannot store, or that a copy from the player could not
// give a local file, or that another file of the memory has, is refused
// with a message that names what is wrong; the field comes back holding the
// typed name, and the next try renames. Names are as the host's script
// spells them: OEM bytes, \\u for what the OEM page lacks (FAR 3 only).
struct RefusedName {
    const char* title;
    const char* typed;
    int messageId;
    const char* named;  // what the message names; null: the typed name
    bool far3Only;
};

class PanelKeysRefusedName : public OnBothBuilds<PanelKeys> {};

const RefusedName RefusedNames[] = {
    {"Wildcard", "Bad?name.mp3", MNameForbidden, "?", false},
    {"Several", "a<b>|c*<.mp3", MNameForbidden, "< > | *", false},
    {"PathCharacters", "sub\\x:y.mp3", MNameForbidden, "\\ :", false},
    {"TrailingDot", "trailing.", MNameBadEnd, nullptr, false},
    {"TrailingBlank", "trailing.mp3 ", MNameBadEnd, nullptr, false},
    {"OnlyDots", "..", MNameBadEnd, nullptr, false},
    {"Device", "nul.mp3", MNameIsDevice, nullptr, false},
    {"Empty", "", MNameEmpty, nullptr, false},
    {"Taken", "i1.mp3", MNameTaken, nullptr, false},
    {"TakenInOtherCase", "I3.MP3", MNameTaken, nullptr, false},
    // Sigma and the box line are OEM characters the ANSI page lacks: no
    // best-fit S, no control byte.
    {"Sigma", "\xE4igma.mp3", MCharNotInCodePage, "\xE4", false},
    {"BoxLine", "a \xB3 b.mp3", MCharNotInCodePage, "\xB3", false},
    {"Cyrillic", "\\u041f\\u0440\\u0438\\u0432\\u0435\\u0442.mp3", MCharNotInCodePage, "\\u041f", true},
    {"Omega", "\xEAmega.mp3", MCharNotInCodePage, "\xEA", false},
};

TEST_P(PanelKeysRefusedName, IsToldAndKeptInTheFieldForAnotherTry) {
    for (const RefusedName& c : RefusedNames) {
        if (c.far3Only && build != Build::Far3) continue;
        SCOPED_TRACE(c.title);
        HostRun run = Play(std::string("open disks\ncursor i2.mp3\nanswer dialog 5 set \"3=") + c.typed +
                           "\"\nanswer button 0\nanswer dialog 5 set 3=fine.mp3\nkey Shift+F6\n");
        ASSERT_EQ(run.exitCode, 0) << run.transcript;
        std::string named = c.named ? c.named : c.typed;
        EXPECT_TRUE(run.InOrder({"MESSAGE ", Quoted(Msg(MRenameTitle)), Quoted(MsgWith(c.messageId, named))}))
            << run.transcript;
        std::vector<std::string> fields = EventLines(run, "DITEM 3 ");
        ASSERT_EQ(fields.size(), 2u) << run.transcript;
        EXPECT_NE(fields[1].find(" data=" + Quoted(c.typed)), std::string::npos) << fields[1];
        EXPECT_FALSE(run.Has("UNANSWERED")) << run.transcript;
        EXPECT_EQ(Names(Reload(), 0), (std::vector<std::string>{"i1.mp3", "fine.mp3", "i3.mp3"}));
    }
}

// Another memory's file of that name, and the file's own name in other
// letters, are no other file of its memory.
TEST_P(PanelKeysOnBoth, ANameOfTheOtherMemoryOrTheFilesOwnInOtherCaseIsTaken) {
    HostRun run = Play("open disks\ncursor i2.mp3\nanswer dialog 5 set 3=c1.mp3\nkey Shift+F6\n"
                       "cursor i3.mp3\nanswer dialog 5 set 3=I3.MP3\nkey Shift+F6\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_FALSE(run.Has("help=\"Rename\" buttons")) << run.transcript;
    EXPECT_EQ(Names(Reload(), 0), (std::vector<std::string>{"i1.mp3", "c1.mp3", "I3.MP3"}));
}

INSTANTIATE_ON_BOTH_BUILDS(PanelKeysRefusedName);


}  // namespace
