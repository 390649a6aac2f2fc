// The FAR 3 build in a Russian interface on a system whose ANSI code page is
// 1252, which has no Cyrillic letter: every box of a tour speaks Russian,
// exactly as the language file has it, and no text goes through the ANSI page.
#include <gtest/gtest.h>

#include "host/messages.h"
#include "player_fixture.h"
#include "transcript_text.h"

namespace {

class RussianInterface : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        build = Build::Far3;
        ASSERT_EQ(GetACP(), 1252u);
        messages = LanguageFileMessages("MpioRus.lng");
        ASSERT_GT(static_cast<int>(messages.size()), MNameEmpty);
        options = RussianInterfaceOption();
    }

    // Message id, as the host records the Russian text.
    std::string Rus(int id) { return AsFar3Records(messages[id]); }
    std::string RusWith(int id, const std::string& value) {
        std::string text = Rus(id);
        size_t at = text.find("%s");
        return at == std::string::npos ? text : text.replace(at, 2, value);
    }

    std::vector<std::string> messages;
    std::string options;
};

TEST_F(RussianInterface, EveryBoxOfATourIsInRussian) {
    AddFile(0, "song.mp3", 3000);
    AddFile(1, "card.mp3", 2000);
    CreateDirectoryA((folder + "out").c_str(), nullptr);
    HostRun run = Play("open disks\nlist\ncursor song.mp3\nanswer button 1\ndelete\n"
                       "answer dialog 4\nget out\nanswer esc\nkey Shift+F6\nanswer esc\nopen plugins\n",
                       true, options);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_TRUE(run.Has("file=\"MpioRus.lng\"")) << run.transcript;
    const struct {
        const char* where;
        std::string text;
    } shown[] = {
        {"the panel title", "title=\" " + AsRecorded(Rus(MPluginTitle)) + " \""},
        {"the information panel", Quoted(Rus(MInfoInternal))},
        {"the information panel", Quoted(Rus(MInfoFree))},
        {"the delete question", Quoted(Rus(MDeleteTitle))},
        {"the delete question", Quoted(RusWith(MDeleteOne, "song.mp3"))},
        {"the delete question's button", Rus(MCancel)},
        {"the copy dialog", Quoted(Rus(MCopyTitle))},
        {"the progress box", Quoted(Rus(MVerbCopy) + " " + Rus(MProgressObject))},
        {"the rename dialog", Quoted(Rus(MRenameTitle))},
        {"the plugins menu", Quoted(Rus(MOpenPanel))},
        {"the plugins menu", Quoted(Rus(MEditFm))},
        {"the connect box", Quoted(Rus(MConnecting))},
    };
    for (const auto& s : shown) EXPECT_TRUE(run.Has(s.text)) << s.where << ": " << s.text << "\n" << run.transcript;
    // Cyrillic came through as characters, never as the ANSI page's stand-ins.
    EXPECT_TRUE(run.Has("\\\\u04")) << run.transcript;
    EXPECT_FALSE(run.Has("??")) << run.transcript;
    EXPECT_FALSE(run.Has(Quoted(Msg(MConnecting)))) << "an English text";
}

}  // namespace
