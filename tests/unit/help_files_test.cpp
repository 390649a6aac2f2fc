#include <gtest/gtest.h>

#include <ctype.h>
#include <stdio.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "source_files.h"

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

// "@+" and "@-" switch reflow; every other line that starts with '@' opens
// a topic, and the host matches topic names without case.
bool IsTopicLine(const std::string& line) { return line.size() > 1 && line[0] == '@' && line != "@+" && line != "@-"; }

// One "~text~@Topic@" of a body line, as the host reads it.
struct Link {
    std::string text;
    std::string target;
};

// Reads the links of one line; "~~", "##" and "@@" stand for the character
// itself. Sets broken when a link is not closed.
std::vector<Link> LinksOf(const std::string& line, bool& broken) {
    std::vector<Link> links;
    size_t i = 0;
    while ((i = line.find('~', i)) != std::string::npos) {
        if (i + 1 < line.size() && line[i + 1] == '~') {
            i += 2;
            continue;
        }
        size_t textEnd = line.find('~', i + 1);
        if (textEnd == std::string::npos || textEnd + 1 >= line.size() || line[textEnd + 1] != '@') {
            broken = true;
            return links;
        }
        Link link;
        link.text = line.substr(i + 1, textEnd - i - 1);
        size_t at = textEnd + 2;
        for (; at < line.size(); ++at) {
            if (line[at] != '@') {
                link.target += line[at];
            } else if (at + 1 < line.size() && line[at + 1] == '@') {
                link.target += '@';
                ++at;
            } else {
                break;
            }
        }
        if (at >= line.size()) {
            broken = true;
            return links;
        }
        links.push_back(link);
        i = at + 1;
    }
    return links;
}

// A help file as the host sees it: the header lines before the first topic
// and the body lines of each topic.
struct HelpFile {
    std::vector<std::string> lines;
    std::vector<std::string> header;
    std::vector<std::string> topicOrder;                       // as written
    std::map<std::string, std::vector<std::string>> topics;  // by lower-case name

    explicit HelpFile(const std::string& bytes) : lines(Lines(bytes)) {
        std::vector<std::string>* body = &header;
        for (const std::string& line : lines) {
            if (IsTopicLine(line)) {
                topicOrder.push_back(line.substr(1));
                body = &topics[Lower(line.substr(1))];
            } else {
                body->push_back(line);
            }
        }
    }

    bool HasTopic(const std::string& name) const { return topics.count(Lower(name)) != 0; }

    // The value of a header line ".Key=value" (key without case), or none.
    bool HeaderValue(const std::string& key, std::string& value) const {
        for (const std::string& line : header) {
            size_t equals = line.find('=');
            if (equals != std::string::npos && Lower(line.substr(0, equals)) == Lower(key)) {
                value = line.substr(equals + 1);
                return true;
            }
        }
        return false;
    }
};

// The topics the host opens by itself: Contents on F1 in the panel and from
// the plugin-help list, Config on Shift+F1 in the plugins configuration menu.
const char* const kHostTopics[] = {"Contents", "Config"};

// The arguments of a call whose "(" stands at open, split at its own
// commas; strings and nested parentheses stay whole.
std::vector<std::string> ArgumentsAt(const std::string& text, size_t open) {
    std::vector<std::string> arguments(1);
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"' || c == '\'') {
            size_t end = i + 1;
            while (end < text.size() && text[end] != c) end += text[end] == '\\' ? 2 : 1;
            arguments.back() += text.substr(i, end + 1 - i);
            i = end;
            continue;
        }
        if (c == '(' && depth++ == 0) continue;
        if (c == ')' && --depth == 0) return arguments;
        if (c == ',' && depth == 1)
            arguments.emplace_back();
        else
            arguments.back() += c;
    }
    return {};
}

// The topics a help-topic argument names: its string literals, none for
// nullptr. False when the argument names neither, so that no topic can
// escape the check.
bool TopicsOf(std::string argument, std::vector<std::string>& topics) {
    argument.erase(0, argument.find_first_not_of(" \t\r\n"));
    argument.erase(argument.find_last_not_of(" \t\r\n") + 1);
    if (argument == "nullptr") return true;
    for (size_t at = argument.find('"'); at != std::string::npos; at = argument.find('"', at + 1)) {
        size_t end = argument.find('"', at + 1);
        if (end == std::string::npos) return false;
        topics.push_back(argument.substr(at + 1, end - at - 1));
        at = end;
    }
    return !topics.empty();
}

// A box, menu or dialog that the source builds: a builder variable made
// with its arguments, the help topic last.
struct BuiltBox {
    std::string where;     // the file and the start of the declaration
    std::string argument;  // the help-topic argument as written
};

std::vector<BuiltBox> BoxesOf(const std::string& file, const std::string& text) {
    static const std::regex declaration("\\b(MessageBuilder|MenuBuilder|DialogBuilder)\\s+[A-Za-z_]\\w*\\s*\\(");
    std::vector<BuiltBox> boxes;
    for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
        size_t open = it->position() + it->length() - 1;
        std::vector<std::string> arguments = ArgumentsAt(text, open);
        boxes.push_back({file + ": " + text.substr(it->position(), it->length() + 40),
                         arguments.empty() ? std::string() : arguments.back()});
    }
    return boxes;
}

// Every builder in the plugin's own folders.
std::vector<BuiltBox> BoxesInSource() {
    std::vector<BuiltBox> boxes;
    for (const char* folder : {"core", "host", "ui", "device", "ops", "tools", "far1"}) {
        for (const std::string& name : FilesOf(folder)) {
            std::string file = std::string(folder) + "/" + name;
            for (const BuiltBox& box : BoxesOf(file, ReadBytes(SourcePath(file.c_str())))) boxes.push_back(box);
        }
    }
    return boxes;
}

struct HelpCase {
    const char* file;
    const char* languageLine;  // in the file's own code page, as in its .lng twin
    const char* twin;          // the language file of the same language
};

class HelpFileTest : public ::testing::TestWithParam<HelpCase> {
protected:
    void SetUp() override {
        bytes = ReadBytes(SourcePath(GetParam().file));
        ASSERT_FALSE(bytes.empty()) << "cannot read " << SourcePath(GetParam().file);
    }
    std::string bytes;
};

TEST_P(HelpFileTest, StartsWithTheLanguageLineOfItsLanguageFile) {
    HelpFile help(bytes);
    ASSERT_FALSE(help.lines.empty());
    EXPECT_EQ(help.lines[0], GetParam().languageLine);
    // The host picks help and messages by the same language name.
    std::vector<std::string> twin = Lines(ReadBytes(SourcePath(GetParam().twin)));
    ASSERT_FALSE(twin.empty());
    EXPECT_EQ(help.lines[0], twin[0]);
}

// The host's plugin-help list reads .PluginContents only up to @Contents,
// so it must stand among the header lines.
TEST_P(HelpFileTest, ListsItselfInThePluginHelp) {
    HelpFile help(bytes);
    std::string title;
    ASSERT_TRUE(help.HeaderValue(".PluginContents", title)) << "no .PluginContents before the first topic";
    EXPECT_FALSE(title.empty());
}

TEST_P(HelpFileTest, HoldsTheTopicsTheHostOpens) {
    HelpFile help(bytes);
    for (const char* topic : kHostTopics) EXPECT_TRUE(help.HasTopic(topic)) << topic;
}

// F1 in a box opens the topic its builder names.
TEST_P(HelpFileTest, HoldsEveryTopicABoxNames) {
    HelpFile help(bytes);
    std::vector<BuiltBox> boxes = BoxesInSource();
    int named = 0;
    for (const BuiltBox& box : boxes) {
        std::vector<std::string> topics;
        EXPECT_TRUE(TopicsOf(box.argument, topics))
            << box.where << "...: name the help topic as a literal (or nullptr), not " << box.argument;
        for (const std::string& topic : topics) {
            EXPECT_TRUE(help.HasTopic(topic)) << "@" << topic << " of " << box.where;
            ++named;
        }
    }
    // A scan that found nothing would pass every file.
    EXPECT_GT(boxes.size(), 20u);
    EXPECT_GT(named, 20);
}

TEST_P(HelpFileTest, NamesNoTopicTwice) {
    HelpFile help(bytes);
    std::set<std::string> seen;
    for (const std::string& name : help.topicOrder) EXPECT_TRUE(seen.insert(Lower(name)).second) << name;
}

TEST_P(HelpFileTest, EveryLinkLeadsToATopicOfThisFile) {
    HelpFile help(bytes);
    for (const auto& topic : help.topics) {
        for (const std::string& line : topic.second) {
            bool broken = false;
            for (const Link& link : LinksOf(line, broken)) {
                EXPECT_FALSE(link.text.empty()) << line;
                EXPECT_TRUE(help.HasTopic(link.target)) << "in @" << topic.first << ": " << line;
            }
            EXPECT_FALSE(broken) << "an unclosed link in @" << topic.first << ": " << line;
        }
    }
}

// Shift+F2 leads to Contents only: every other topic must be reachable
// from there.
TEST_P(HelpFileTest, EveryTopicIsReachableFromTheContents) {
    HelpFile help(bytes);
    std::set<std::string> reached = {"contents"};
    std::vector<std::string> pending = {"contents"};
    while (!pending.empty()) {
        std::string name = pending.back();
        pending.pop_back();
        for (const std::string& line : help.topics[name]) {
            bool broken = false;
            for (const Link& link : LinksOf(line, broken))
                if (reached.insert(Lower(link.target)).second) pending.push_back(Lower(link.target));
        }
    }
    for (const std::string& name : help.topicOrder) EXPECT_TRUE(reached.count(Lower(name))) << name;
}

// A lone '#' would highlight the rest of the line.
TEST_P(HelpFileTest, HighlightsArePaired) {
    HelpFile help(bytes);
    for (const std::string& line : help.lines) {
        int marks = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '#') continue;
            if (i + 1 < line.size() && line[i + 1] == '#')
                ++i;
            else
                ++marks;
        }
        EXPECT_EQ(marks % 2, 0) << line;
    }
}

TEST_P(HelpFileTest, LinesFitTheHostsLimit) {
    HelpFile help(bytes);
    for (const std::string& line : help.lines) EXPECT_LE(line.size(), 300u) << line.substr(0, 60);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HelpFileTest,
    ::testing::Values(HelpCase{"lang/MpioEng.hlf", ".Language=English,English", "lang/MpioEng.lng"},
                      HelpCase{"lang/MpioRus.hlf", ".Language=Russian,Russian (\x90\xE3\xE1\xE1\xAA\xA8\xA9)",
                               "lang/MpioRus.lng"}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.index ? "Russian" : "English"); });

TEST(HelpFiles, BothLanguagesHoldTheSameTopics) {
    HelpFile english(ReadBytes(SourcePath("lang/MpioEng.hlf")));
    HelpFile russian(ReadBytes(SourcePath("lang/MpioRus.hlf")));
    EXPECT_EQ(english.topicOrder, russian.topicOrder);
}

// The host shows the bytes as they are, in the OEM code page: CP866 for
// Russian, where Cyrillic lies in 0x80..0xAF and 0xE0..0xF1.
TEST(HelpFiles, RussianIsWrittenInCodePage866) {
    ExpectCodePage866(ReadBytes(SourcePath("lang/MpioRus.hlf")), 1000);
}

TEST(HelpFiles, EnglishIsPlainText) {
    std::string bytes = ReadBytes(SourcePath("lang/MpioEng.hlf"));
    for (size_t i = 0; i < bytes.size(); ++i)
        EXPECT_LT(static_cast<unsigned char>(bytes[i]), 0x80) << "byte " << i;
}

// The reading rules themselves, on made-up lines.
TEST(HelpFileReading, FollowsTheHostsRules) {
    HelpFile help(
        ".Language=English,English\r\n"
        ".PluginContents=Demo\r\n"
        "@Contents\r\n"
        "@+\r\n"
        "  Text\r\n"
        "@-\r\n"
        "@config\r\n");
    EXPECT_EQ(help.header.size(), 2u);
    EXPECT_EQ(help.topicOrder, (std::vector<std::string>{"Contents", "config"}));
    EXPECT_TRUE(help.HasTopic("Config"));
    EXPECT_EQ(help.topics["contents"].size(), 3u);
    std::string title;
    EXPECT_TRUE(help.HeaderValue(".plugincontents", title));
    EXPECT_EQ(title, "Demo");
}

TEST(HelpFileReading, FindsLinksAndTheirEscapes) {
    struct Row {
        const char* line;
        std::vector<std::string> targets;
        bool broken;
    };
    const Row rows[] = {
        {"plain text", {}, false},
        {"see ~Config~@Config@ and ~order~@ChangeOrder@.", {"Config", "ChangeOrder"}, false},
        {"a ~~ tilde and ## hash", {}, false},
        {"~mail~@mailto:a@@b.c@", {"mailto:a@b.c"}, false},
        {"~text~ without target", {}, true},
        {"~text~@Config", {}, true},
        {"~unclosed", {}, true},
    };
    for (const Row& row : rows) {
        bool broken = false;
        std::vector<std::string> targets;
        for (const Link& link : LinksOf(row.line, broken)) targets.push_back(link.target);
        EXPECT_EQ(targets, row.targets) << row.line;
        EXPECT_EQ(broken, row.broken) << row.line;
    }
}

// The scan itself, on made-up source.
TEST(HelpTopicsOfBoxes, ReadsTheLastArgumentOfEachBuilder) {
    struct Row {
        const char* source;
        std::vector<std::string> topics;
        bool readable;
    };
    const Row rows[] = {
        {"MessageBuilder box(FMSG_WARNING, \"Overwrite\");", {"Overwrite"}, true},
        {"MessageBuilder box(0, nullptr);", {}, true},
        {"MenuBuilder menu(titleId, MENU_FLAGS, formatLines ? \"Format\" : \"ChangeOrder\");",
         {"Format", "ChangeOrder"}, true},
        {"DialogBuilder dialog(move ? MMoveTitle : MCopyTitle,\n    \"CopyDialog\");", {"CopyDialog"}, true},
        {"MenuBuilder menu(Title(\"a,b\", f(1, 2)), 0, \"Contents\");", {"Contents"}, true},
        {"MessageBuilder box(0, topic);", {}, false},
        {"MessageBuilder box(0, \"\");", {""}, true},
    };
    for (const Row& row : rows) {
        std::vector<BuiltBox> boxes = BoxesOf("x.cpp", row.source);
        ASSERT_EQ(boxes.size(), 1u) << row.source;
        std::vector<std::string> topics;
        EXPECT_EQ(TopicsOf(boxes[0].argument, topics), row.readable) << row.source;
        EXPECT_EQ(topics, row.topics) << row.source;
    }
    // Uses of a builder that make none.
    EXPECT_TRUE(BoxesOf("x.cpp", "static void AddTimeLine(MessageBuilder& box, int x) {}\n"
                                 "MessageBuilder::MessageBuilder(DWORD flags, const char* helpTopic)\n"
                                 "MenuBuilder(const MenuBuilder&) = delete;")
                    .empty());
}

}  // namespace
