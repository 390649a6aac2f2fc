// The overwrite question as the user sees it at 80 columns: in both builds
// and both languages the whole frame is on the screen, with the new and the
// existing file's size and date and every button.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "host/messages.h"
#include "player_fixture.h"
#include "transcript_text.h"

namespace {

const int SCREEN_COLUMNS = 80;

struct BoxCase {
    Build build;
    bool russian;
};

std::string CaseName(const ::testing::TestParamInfo<BoxCase>& info) {
    return std::string(info.param.build == Build::Far1 ? "Far1" : "Far3") + (info.param.russian ? "Russian" : "English");
}

// The picture's columns as the host draws them: a character recorded as
// \uXXXX takes one.
int Columns(const std::string& line) {
    return static_cast<int>(std::regex_replace(line, std::regex("\\\\u[0-9a-fA-F]{4}"), "u").size());
}

std::string WithoutHotkey(std::string text) {
    size_t at = text.find('&');
    if (at != std::string::npos) text.erase(at, 1);
    return text;
}

class OverwriteBox : public PlayerTest, public ::testing::WithParamInterface<BoxCase> {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        build = GetParam().build;
        if (!GetParam().russian) return;
        messages = LanguageFileMessages("MpioRus.lng");
        options = RussianInterfaceOption();
    }

    // A message as this run's host records it.
    std::string Shown(int id) {
        if (!GetParam().russian) return Msg(id);
        return build == Build::Far1 ? messages[id] : AsFar3Records(messages[id]);
    }

    // The picture drawn after the first dialog of the help topic.
    std::vector<std::string> Picture(const HostRun& run, const std::string& topic) {
        std::vector<std::string> picture;
        size_t at = run.transcript.find("help=\"" + topic + "\" items=");
        if (at == std::string::npos) return picture;
        size_t line = run.transcript.find('\n', at) + 1;
        for (bool started = false; line < run.transcript.size();) {
            size_t end = run.transcript.find('\n', line);
            std::string text = run.transcript.substr(line, end - line);
            if (!text.empty() && text.back() == '\r') text.pop_back();
            bool drawn = text.compare(0, 4, "    ") == 0;
            if (started && !drawn) break;
            if (drawn) picture.push_back(text.substr(4));
            started = started || drawn;
            line = end + 1;
        }
        return picture;
    }

    void ExpectWhole(const std::vector<std::string>& picture, const std::vector<int>& buttons, int questionId,
                     const std::string& name) {
        ASSERT_FALSE(picture.empty()) << "no dialog";
        std::string all;
        for (const std::string& line : picture) all += line + "\n";
        SCOPED_TRACE(all);
        // The frame: its top and bottom corners, its sides on every row between.
        std::vector<size_t> rules;
        for (size_t i = 0; i < picture.size(); ++i) {
            EXPECT_LE(Columns(picture[i]), SCREEN_COLUMNS) << i;
            if (std::regex_search(picture[i], std::regex("^ *\\+=.*=\\+ *$"))) rules.push_back(i);
        }
        ASSERT_EQ(rules.size(), 2u) << "top and bottom of the frame";
        // The bottom rule has no title: its corners give the sides' columns.
        const std::string& bottom = picture[rules[1]];
        size_t left = bottom.find('+');
        int right = static_cast<int>(bottom.rfind('+'));
        for (size_t i = rules[0] + 1; i < rules[1]; ++i) {
            std::string row = picture[i].substr(0, picture[i].find_last_not_of(' ') + 1);
            EXPECT_EQ(row.find_first_not_of(' '), left) << "left side, row " << i;
            EXPECT_TRUE(row.back() == '|' || row.back() == '+') << "right side, row " << i;
            EXPECT_EQ(Columns(row), right + 1) << "right side, row " << i;
        }
        EXPECT_NE(picture[rules[0]].find(" " + Shown(MOverwriteTitle) + " "), std::string::npos);
        EXPECT_NE(all.find(Shown(questionId)), std::string::npos);
        EXPECT_NE(all.find(name), std::string::npos);
        // Both lines of size and date, the date as the system gives it.
        for (int id : {MOverwriteNew, MOverwriteExisting}) {
            std::string label = std::regex_replace(Shown(id).substr(0, Shown(id).find(' ')), std::regex("\\\\"),
                                                   "\\\\");
            EXPECT_TRUE(std::regex_search(all, std::regex(label + " +[0-9]+ [^\n]*[0-9]{4}-[0-9]{2}-[0-9]{2} "
                                                                   "[0-9]{2}:[0-9]{2}:[0-9]{2}")))
                << label;
        }
        // Every button, whole, on one of two rows inside the frame; the
        // first is the default.
        std::set<size_t> rows;
        for (size_t i = 0; i < buttons.size(); ++i) {
            std::string face = WithoutHotkey(Shown(buttons[i]));
            face = i == 0 ? "{ " + face + " }" : "[ " + face + " ]";
            for (size_t row = rules[0] + 1; row < rules[1]; ++row)
                if (picture[row].find(face) != std::string::npos) rows.insert(row);
            EXPECT_NE(all.find(face), std::string::npos) << face;
        }
        EXPECT_EQ(rows.size(), 2u);
    }

    std::vector<std::string> messages;
    std::string options;
};

// A player file onto a local one, then a second player file whose name
// Windows takes for the first's: the ordinary box, then the one about a
// file this same copy wrote.
TEST_P(OverwriteBox, FitsTheScreenWithItsFactsAndEveryButton) {
    AddFile(0, "Song.mp3", 3000);
    AddFile(0, "song.mp3", 2000);
    Write("out\\Song.mp3", "old");
    HostRun run = Play("open disks\nselect Song.mp3 song.mp3\nanswer dialog 4\nanswer dialog button 0\n"
                       "answer dialog button 1\nget out\n",
                       true, options);
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    ExpectWhole(Picture(run, "Overwrite"),
                {MOverwrite, MOverwriteAll, MSkip, MSkipAll, MKeepBoth, MKeepBothAll, MCancel}, MOverwriteText,
                "Song.mp3");
    ExpectWhole(Picture(run, "SameName"), {MOverwrite, MSkip, MSkipAll, MKeepBoth, MKeepBothAll, MCancel},
                MWrittenHereText, "song.mp3");
    // Warning colours, as FAR's own question has them.
    EXPECT_TRUE(run.Has(build == Build::Far1 ? "DIALOGEX flags=0x1" : "flags=0x1")) << run.transcript;
}

INSTANTIATE_TEST_SUITE_P(Builds, OverwriteBox,
                         ::testing::Values(BoxCase{Build::Far1, false}, BoxCase{Build::Far1, true},
                                           BoxCase{Build::Far3, false}, BoxCase{Build::Far3, true}),
                         CaseName);

}  // namespace
