// The FAR 3 language and help files are made at build time from the OEM
// sources: each must be UTF-8 with a byte order mark and say, line for line,
// what its source says in its own code page.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "host/messages.h"

#include "source_files.h"

namespace {

const char BOM[] = "\xEF\xBB\xBF";

// Windows' own decoders, not the build's: strict UTF-8, and the OEM pages.
bool Decode(UINT codePage, const std::string& bytes, std::wstring& text) {
    DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    int length = MultiByteToWideChar(codePage, flags, bytes.data(), (int)bytes.size(), nullptr, 0);
    if (length <= 0 && !bytes.empty()) return false;
    text.assign(length, L'\0');
    MultiByteToWideChar(codePage, flags, bytes.data(), (int)bytes.size(), &text[0], length);
    return true;
}

std::vector<std::wstring> WideLines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string GeneratedPath(const char* name) { return std::string("Z:") + PLUGIN3_DIR + "/" + name; }

// A language file's source is the shared one; a help file's is the FAR 3
// build's passages of it.
std::string SourceOf(const std::string& name) {
    if (name.find(".hlf") != std::string::npos) return std::string("Z:") + BUILD_DIR + "/help-far3/" + name;
    return SourcePath(("lang/" + name).c_str());
}

struct GeneratedCase {
    const char* name;
    UINT sourceCodePage;
};

class GeneratedFile : public ::testing::TestWithParam<GeneratedCase> {};

TEST_P(GeneratedFile, IsUtf8WithABomAndMatchesItsSourceLineForLine) {
    const GeneratedCase& row = GetParam();
    std::string generated = ReadBytes(GeneratedPath(row.name));
    std::string source = ReadBytes(SourceOf(row.name));
    ASSERT_FALSE(source.empty()) << row.name;
    ASSERT_EQ(0u, generated.compare(0, 3, BOM)) << row.name << " starts without a UTF-8 byte order mark";
    std::wstring generatedText, sourceText;
    ASSERT_TRUE(Decode(CP_UTF8, generated.substr(3), generatedText)) << row.name << " is no valid UTF-8";
    ASSERT_TRUE(Decode(row.sourceCodePage, source, sourceText));
    std::vector<std::wstring> made = WideLines(generatedText), wanted = WideLines(sourceText);
    ASSERT_EQ(wanted.size(), made.size()) << row.name;
    for (size_t i = 0; i < wanted.size(); ++i) EXPECT_TRUE(wanted[i] == made[i]) << row.name << " line " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Files, GeneratedFile,
                         ::testing::Values(GeneratedCase{"MpioEng.lng", 437}, GeneratedCase{"MpioEng.hlf", 437},
                                           GeneratedCase{"MpioRus.lng", 866}, GeneratedCase{"MpioRus.hlf", 866}),
                         [](const ::testing::TestParamInfo<GeneratedCase>& info) {
                             std::string name = info.param.name;
                             name[name.find('.')] = '_';
                             return name;
                         });

// Two texts whose bytes a wrong code page would still decode: the Russian
// name of the language, and the English bar glyphs, which also happen to be
// a valid UTF-8 sequence (an Arabic digit) if the source were taken as UTF-8.
TEST(GeneratedFiles, KeepTheOemGlyphsAndTheCyrillicText) {
    std::wstring russian, english;
    ASSERT_TRUE(Decode(CP_UTF8, ReadBytes(GeneratedPath("MpioRus.lng")).substr(3), russian));
    ASSERT_TRUE(Decode(CP_UTF8, ReadBytes(GeneratedPath("MpioEng.lng")).substr(3), english));
    std::vector<std::wstring> lines = WideLines(russian);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0] == L".Language=Russian,Russian (\u0420\u0443\u0441\u0441\u043A\u0438\u0439)");
    int message = -1;
    for (const std::wstring& line : WideLines(english)) {
        if (line.empty() || line[0] != L'"' || ++message != MBarGlyphs) continue;
        EXPECT_TRUE(line == L"\"\u2588\u2591\"") << "the bar glyphs are a full and a light block";
    }
    EXPECT_GE(message, (int)MBarGlyphs);
}

}  // namespace

namespace {

// Each build's help speaks of that build: its DLL, and for FAR 3 none of
// FAR 1.70's limits; the marks of the shared source are gone.
TEST(BuildHelp, EachBuildsHelpHoldsItsOwnPassagesOnly) {
    struct Case {
        const char* file;
        const char* has;
        std::vector<const char*> hasNot;
    } cases[] = {
        {"help-far1/MpioEng.hlf", "#mpio.dll#", {"mpio3.dll", "<<far", "<<end>>"}},
        {"help-far1/MpioRus.hlf", "#mpio.dll#", {"mpio3.dll", "<<far", "<<end>>"}},
        {"help-far3/MpioEng.hlf", "#mpio3.dll#", {"mpio.dll", "1.70", "Disks menu hotkey", "has no dialog", "<<far", "<<end>>"}},
        {"help-far3/MpioRus.hlf", "#mpio3.dll#", {"mpio.dll", "1.70", "<<far", "<<end>>"}},
    };
    for (const Case& c : cases) {
        std::string help = ReadBytes(std::string("Z:") + BUILD_DIR + "/" + c.file);
        ASSERT_FALSE(help.empty()) << c.file;
        EXPECT_NE(help.find(c.has), std::string::npos) << c.file << " lacks " << c.has;
        for (const char* text : c.hasNot) EXPECT_EQ(help.find(text), std::string::npos) << c.file << " has " << text;
    }
}

}  // namespace
