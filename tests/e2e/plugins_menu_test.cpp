/*
 * Plays the plugin's commands from the host's plugins menu, with and without open player panels,
 * and checks which connection they use, what they ask and what they leave on the player. SetUp
 * fills both memories, so the order and format tools ask for one unless a test removes the card.
 * Scripts must answer the menus in the order the plugin shows them, and notes in a script mark the
 * stretches of the transcript that Section cuts out. One scenario runs two hosts side by side and
 * therefore prepares them through HostOptions instead of Play.
 */
#include <gtest/gtest.h>

#include "host/messages.h"
#include "player_fixture.h"

namespace {

// Recorded when a plugins-menu call ends without a panel, so it also marks the end of a tool's
// stretch of the transcript.
const char NO_PANEL[] = "OpenPlugin(1, 0) -> INVALID_HANDLE_VALUE";

class PluginsMenu : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        AddFile(0, "I1", 100);
        AddFile(0, "I2", 100);
        AddFile(1, "C1", 100);
    }

    static int Count(const std::string& text, const std::string& part) {
        int count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    static std::string Quoted(int id) { return "\"" + AsRecorded(Msg(id)) + "\""; }

    // What the run recorded from the note to the end of the next plugins-menu call.
    static std::string Section(const HostRun& run, const std::string& note) {
        // The newline after the note keeps "order" from matching "order-esc", and "format" from
        // matching "format-declined".
        size_t start = run.transcript.find("NOTE " + note + "\n");
        // Callers check for "" before they search, since an empty text would pass the checks that
        // a line is missing.
        if (start == std::string::npos) return "";
        size_t end = run.transcript.find(NO_PANEL, start);
        // The closing line itself is left out; without one the section runs to the end of the
        // transcript.
        return run.transcript.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }

    // For Start and Finish, which don't go through Play: it stores the player and sets PATH as
    // Play does, so it must be called before a host is started. It hides the fixture's function of
    // the same name, but Play still uses that one, as it isn't virtual. The options name the Far1
    // plugin whatever the build.
    std::string HostOptions() {
        Store();
        SetEnvironmentVariableA("PATH", (BinFolder() + "..\\sim;C:\\windows\\system32;C:\\windows").c_str());
        return "--plugin \"" + PluginFolderOfBuild() + "mpio.dll\" --rootkey \"" + RootKey() + "\"";
    }
};

TEST_F(PluginsMenu, EscInTheCommandMenuConnectsNothing) {
    HostRun run = Play("answer esc\nopen plugins\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    // The separator counts as an item, so the commands are 0 open, 1 order, 2 presets, 4 format
    // and 5 sync; the "answer menu" numbers in the scripts follow this.
    EXPECT_TRUE(run.Has("MENU flags=0x6 help=\"Contents\" x=-1 y=-1 max=0 title=" + Quoted(MPluginTitle) +
                        " bottom=\"\" breaks=[] items=6 | " + Quoted(MOpenPanel) + " | " + Quoted(MChangeOrder) +
                        " | " + Quoted(MEditFm) + " | --- | \"" + AsRecorded(Msg(MFormat)) + "...\" | " +
                        Quoted(MSyncCommand) + " -> -1"))
        << run.transcript;
    EXPECT_TRUE(run.Has(NO_PANEL));
    EXPECT_FALSE(run.Has(Quoted(MConnecting))) << run.transcript;
}

// The open command always gives the host a new panel, and the tools then
// work on the active one.
TEST_F(PluginsMenu, TheOpenCommandGivesANewPanelEvenWhenOneIsOpen) {
    // The first two calls open panels 1 and 2. "panel 1" then makes the older one active, and the
    // order command, ended by Esc in its menu, must ask that panel for its state.
    HostRun run = Play("answer menu 0\nopen plugins\nanswer menu 0\nopen plugins\nlist\npanel 1\n"
                       "answer menu 1\nanswer menu 0\nanswer esc\nopen plugins\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.InOrder({"OpenPlugin(1, 0) -> panel 1", "OpenPlugin(1, 0) -> panel 2", "PANEL 2 ",
                             "name=\"I1\"", "name=\"C1\"", "CONTROL FCTL_GETPANELINFO handle=panel1", NO_PANEL}))
        << run.transcript;
    EXPECT_TRUE(run.Has("live blocks after exit: 0")) << run.transcript;
}

// A tool works on an open player panel whenever there is one, the active
// one first, and the order menu starts on the file under its cursor.
struct OpenPanelCase {
    const char* title;
    const char* panels;  // script lines that leave the player panels open
    const char* worked;  // the panel the tool asks for its state
    bool connects;       // closing a panel lets the player go for both: the open one connects again
};

class ToolPanel : public PluginsMenu, public ::testing::WithParamInterface<OpenPanelCase> {};

TEST_P(ToolPanel, IsTheOpenPlayerPanel) {
    const OpenPanelCase& c = GetParam();
    // The files from SetUp would shift the expected lines, and without a card the script needs no
    // answer for a memory menu.
    player.memories[0].files.clear();
    player.memories[1].files.clear();
    player.memories[1].absent = true;
    for (const char* name : {"1 one.mp3", "2 two.mp3", "3 three.mp3"}) AddFile(0, name, 100);
    HostRun run = Play(std::string(c.panels) + "cursor \"2 two.mp3\"\nnote tool\n" +
                       "answer menu 1\nanswer menu 1 break 3\nanswer esc\nopen plugins\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::string section = Section(run, "tool");
    ASSERT_FALSE(section.empty()) << run.transcript;
    EXPECT_EQ(section.find(Quoted(MConnecting)) != std::string::npos, c.connects) << section;
    EXPECT_FALSE(run.Has("not this plugin's handle")) << "no temporary panel: " << section;
    EXPECT_NE(section.find(std::string("CONTROL FCTL_GETPANELINFO handle=") + c.worked), std::string::npos) << section;
    std::vector<std::string> menus;
    for (const std::string& line : EventLines(run, "MENU "))
        if (line.find("help=\"ChangeOrder\"") != std::string::npos) menus.push_back(line);
    ASSERT_EQ(menus.size(), 2u) << run.transcript;
    EXPECT_NE(menus[0].find("| \"1 one.mp3\" | >\"2 two.mp3\" | \"3 three.mp3\" -> 1"), std::string::npos) << menus[0];
    EXPECT_EQ(Names(Reload(), 0), (std::vector<std::string>{"1 one.mp3", "3 three.mp3", "2 two.mp3"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToolPanel,
    ::testing::Values(OpenPanelCase{"the other side closed", "open disks\nopen disks\nclose\n", "panel1", true},
                      OpenPanelCase{"both open, the older active", "open disks\nopen disks\npanel 1\n", "panel1", false},
                      OpenPanelCase{"both open, the newer active", "open disks\nopen disks\n", "panel2", false}));

TEST_F(PluginsMenu, WithoutACardTheToolsAskForNoMemory) {
    player.memories[1].absent = true;
    player.memories[1].files.clear();
    HostRun run = Play("answer menu 1\nanswer esc\nopen plugins\nanswer menu 4\nanswer button 0\nopen plugins\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    std::vector<std::string> menus = EventLines(run, "MENU ");
    // Two command menus and one order menu; a memory menu for either tool would raise the count.
    ASSERT_EQ(menus.size(), 3u) << run.transcript;
    EXPECT_NE(menus[1].find("help=\"ChangeOrder\""), std::string::npos) << menus[1];
    EXPECT_NE(menus[1].find(Msg(MInternalMemory) + "\""), std::string::npos) << menus[1];
    std::string question = Msg(MFormatQuestion);
    question.replace(question.find("%s"), 2, Msg(MInternalMemory));
    EXPECT_TRUE(run.InOrder({"help=\"Contents\"", "MESSAGE flags=0x1 help=\"Format\" buttons=2 | " + Quoted(MFormat) +
                                                      " | \"" + AsRecorded(question) + "\" | [" +
                                                      AsRecorded(Msg(MCancel)) + "] [" + AsRecorded(Msg(MFormat)) +
                                                      "] -> 0"}))
        << run.transcript;
    EXPECT_EQ(Names(Reload(), 0), (std::vector<std::string>{"I1", "I2"}));
}

// Each tool without an open panel borrows a connection and gives it back,
// whatever the user answered: another host can open the player after it.
TEST_F(PluginsMenu, WithoutAPanelEachCommandClosesItsConnection) {
    const char* cases[] = {
        "answer menu 1\nanswer esc\n",                       // order: Esc in the memory menu
        "answer menu 1\nanswer menu 1\nanswer esc\n",        // order of the card: Esc in its menu
        "answer menu 2\nanswer esc\n",                       // presets: Esc in the dialog
        "answer menu 4\nanswer esc\n",                       // format: Esc in the memory menu
        "answer menu 4\nanswer menu 0\nanswer button 0\n",   // format: the question's cancel button
        "answer menu 4\nanswer menu 1\nanswer esc\n",        // format: Esc in the question
        "answer menu 4\nanswer menu 1\nanswer button 1\n",   // format of the card
    };
    const int count = sizeof cases / sizeof cases[0];
    std::string first, second;
    // The hosts take turns: after tool k the first signals ran-k and waits for opened-k, while the
    // second waits for ran-k, opens and closes a panel, then signals opened-k. So the second opens
    // the player while the first host is still running, and a connection kept by the tool would be
    // noticed.
    for (int k = 0; k < count; ++k) {
        // The names carry the test's unique part and the case number, so a signal can't be taken
        // for that of another case.
        std::string ran = unique + "-ran" + std::to_string(k), opened = unique + "-opened" + std::to_string(k);
        first += cases[k] + std::string("open plugins\nsignal ") + ran + "\nwait " + opened + "\n";
        second += "wait " + ran + "\nopen disks\nclose\nsignal " + opened + "\n";
    }
    // Must come before both starts: it writes the player and sets the PATH that the hosts inherit.
    std::string options = HostOptions();
    PROCESS_INFORMATION one = Start("first", first, options);
    // Both hosts are started before either is awaited, because each waits for signals of the
    // other.
    PROCESS_INFORMATION two = Start("second", second, options);
    HostRun tools = Finish("first", one);
    HostRun opener = Finish("second", two);
    ASSERT_EQ(tools.exitCode, 0) << tools.transcript;
    ASSERT_EQ(opener.exitCode, 0) << opener.transcript;
    EXPECT_EQ(Count(tools.transcript, NO_PANEL), count);
    // Every command connected anew: no panel stayed current.
    EXPECT_EQ(Count(tools.transcript, Quoted(MConnecting)), count) << tools.transcript;
    EXPECT_EQ(Count(opener.transcript, "OpenPlugin(0, 0) -> panel "), count) << opener.transcript;
    EXPECT_FALSE(opener.Has(Quoted(MInUse))) << opener.transcript;
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"I1", "I2"}));
    // Only the last case confirms a format, and that of the card, so the card is empty and the
    // internal memory unchanged.
    EXPECT_TRUE(after.memories[1].files.empty());
}

// With the panel open the tools use its connection and leave it open; a
// finished order change or format has that panel re-read by its own handle. (The editor redraws
// the panels itself before its dialog.)
TEST_F(PluginsMenu, WithAPanelOpenTheToolsWorkOnItAndRefreshItAfterAChange) {
    // note names the section, answers holds the script lines for the menus, and refreshed tells
    // whether the panel must be re-read.
    struct Case {
        const char* note;
        const char* answers;
        bool refreshed;
    } cases[] = {
        {"order", "answer menu 1\nanswer menu 0\nanswer menu 0 break 1\nanswer esc\n", true},
        {"order-esc", "answer menu 1\nanswer esc\n", false},
        {"format-declined", "answer menu 4\nanswer menu 1\nanswer button 0\n", false},
        {"format-esc", "answer menu 4\nanswer esc\n", false},
        {"presets-esc", "answer menu 2\nanswer esc\n", false},
        {"format", "answer menu 4\nanswer menu 1\nanswer button 1\n", true},
    };
    // The cases share one run and one panel, so their changes add up: the first turns I1, I2 into
    // I2, I1, and the last empties the card after the declined and cancelled ones have left it
    // alone.
    std::string script = "open disks\n";
    for (const Case& c : cases) script += std::string("note ") + c.note + "\n" + c.answers + "open plugins\n";
    HostRun run = Play(script + "list\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        std::string section = Section(run, c.note);
        ASSERT_FALSE(section.empty()) << run.transcript;
        EXPECT_EQ(section.find("CONTROL FCTL_UPDATEPANEL handle=panel1") != std::string::npos,
                  c.refreshed)
            << section;
        EXPECT_EQ(section.find(Quoted(MConnecting)), std::string::npos) << section;
    }
    EXPECT_NE(Section(run, "order").find("title=" + Quoted(MChangeOrder) + " bottom=\"\" breaks=[] items=2 | " +
                                         Quoted(MInternalMemory) + " | " + Quoted(MExternalMemory) + " -> 0"),
              std::string::npos)
        << Section(run, "order");
    std::string question = Msg(MFormatQuestion);
    question.replace(question.find("%s"), 2, Msg(MExternalMemory));
    EXPECT_NE(Section(run, "format-declined")
                  .find("title=" + Quoted(MFormat) + " bottom=\"\" breaks=[] items=2 | \"" +
                        AsRecorded(Msg(MFormat) + " " + Msg(MInternalMemory)) + "\" | \"" +
                        AsRecorded(Msg(MFormat) + " " + Msg(MExternalMemory)) + "\" -> 1"),
              std::string::npos)
        << Section(run, "format-declined");
    EXPECT_NE(Section(run, "format-declined").find("| \"" + AsRecorded(question) + "\" |"), std::string::npos);

    // A single close, at exit, shows that no tool shut the panel whose connection it used.
    std::vector<std::string> closed = EventLines(run, "ClosePlugin ");
    ASSERT_EQ(closed.size(), 1u) << run.transcript;
    EXPECT_NE(closed[0].find("(at exit)"), std::string::npos) << closed[0];
    // The last "PANEL 1 " starts the listing made by the final "list", after the tools have run.
    size_t listed = run.transcript.rfind("PANEL 1 ");
    ASSERT_NE(listed, std::string::npos) << run.transcript;
    // EventLines takes a HostRun, so the tail of the transcript is wrapped in one.
    HostRun list;
    list.transcript = run.transcript.substr(listed);
    std::vector<std::string> items = EventLines(list, "PITEM ");
    // These are ".." and the two internal files in their new order; C1 went with the format, so
    // the panel shows the player as the tools left it.
    ASSERT_EQ(items.size(), 3u) << list.transcript;
    EXPECT_NE(items[1].find("name=\"I2\""), std::string::npos) << items[1];
    EXPECT_NE(items[2].find("name=\"I1\""), std::string::npos) << items[2];
    Player after = Reload();
    EXPECT_EQ(Names(after, 0), (std::vector<std::string>{"I2", "I1"}));
    EXPECT_TRUE(after.memories[1].files.empty());
}

}  // namespace
