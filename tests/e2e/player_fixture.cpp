/*
 * Runs a script in the scripted host against the simulated player and gives the tests the
 * transcript and what the run left behind. SetUp makes a fresh player in memory, the test changes
 * it, and Play saves it to the player folder, sets PATH, builds the options for the current build
 * and runs the host. Reload then reads the folder back without touching the player in memory.
 * Plugin settings live in the registry for the Far1 build and, for the FAR 3 ones, in a map
 * carried from run to run.
 */
#include "player_fixture.h"

#include <fstream>
#include <map>
#include <sstream>

#include "sim/player_content.h"
#include "sim/player_folder.h"

namespace {

// The test builds, which also export the count of heap blocks left at
// exit, or the DLLs as shipped.
std::string PluginFolder(bool shipped) { return BinFolder() + (shipped ? "..\\plugin\\" : "..\\plugin-test\\"); }
std::string Plugin3Folder(Build build, bool shipped) {
    if (build == Build::Far3Channel) return BinFolder() + "..\\plugin3-channel\\";
    return BinFolder() + (shipped ? "..\\plugin3\\" : "..\\plugin3-test\\");
}

}  // namespace

// A message's id is its place among the lines that start with a quote, counting from 0; other
// lines are skipped and take no number. A file that can't be opened gives an empty list.
std::vector<std::string> LanguageFileMessages(const char* fileName) {
    std::ifstream file(std::string("Z:") + SOURCE_DIR + "/lang/" + fileName, std::ios::binary);
    std::vector<std::string> messages;
    std::string line;
    while (std::getline(file, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] != '"') continue;
        size_t end = line.find_last_not_of(" \t\r");
        // From "Copy" this takes the word with its closing quote, since end is the last character
        // that isn't blank; the quote is dropped below. A lone quote gives an empty text, on which
        // back() must not be called.
        std::string text = line.substr(start + 1, end - start);
        if (!text.empty() && text.back() == '"') text.pop_back();
        std::string plain;
        for (size_t i = 0; i < text.size(); ++i) {
            // Only an escaped backslash or quote loses its backslash; before any other character
            // the backslash stays in the text.
            if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) ++i;
            plain += text[i];
        }
        messages.push_back(plain);
    }
    return messages;
}

// Reads the file on the first call and keeps it for later ones. An unknown id gives a text naming
// the number, which then shows up in the failed comparison.
std::string Msg(int id) {
    static std::vector<std::string> messages = LanguageFileMessages("MpioEng.lng");
    return id >= 0 && id < static_cast<int>(messages.size()) ? messages[id] : "<no message " + std::to_string(id) + ">";
}

// folder and unique are inherited, so the base SetUp must run before the registry key and the
// player folder are derived from them.
void PlayerTest::SetUp() {
    FarhostTest::SetUp();
    // Wine reuses process ids and the prefix keeps its registry: a key of an
    // earlier run may carry this test's name. Keys pressed into the shared
    // console that no step read would cancel this test's first step.
    RegDeleteTreeA(HKEY_CURRENT_USER, RootKey().c_str());
    FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
    playerFolder = folder + "player";
    CreateDirectoryA(playerFolder.c_str(), nullptr);
    SetEnvironmentVariableA("MPIO_SIM_PLAYER", playerFolder.c_str());
    player = Player();
    player.name = "MPIO FL100";
    player.memories[0].capacity = 8u << 20;
    player.memories[1].capacity = 16u << 20;
}

void PlayerTest::TearDown() {
    // Only Abort may reach the library while a command runs, in every scenario.
    EXPECT_EQ(Misuse(), "");
    RegDeleteTreeA(HKEY_CURRENT_USER, RootKey().c_str());
    FarhostTest::TearDown();
}

// Changes only the player in memory; Store, which Play calls, writes it out. The reference points
// into a vector, so it holds only until another file is added to that memory.
PlayerFile& PlayerTest::AddFile(int memory, const std::string& name, uint32_t size, unsigned date, unsigned time) {
    PlayerMemory& store = player.memories[memory];
    PlayerFile file;
    file.number = store.NewFileNumber();
    file.name = name;
    file.size = size;
    file.date = date;
    file.time = time;
    store.files.push_back(file);
    return store.files.back();
}

void PlayerTest::Store() { ASSERT_TRUE(SavePlayer(playerFolder, player)); }

Player PlayerTest::Reload() {
    Player state;
    std::string error;
    EXPECT_TRUE(LoadPlayer(playerFolder, state, error)) << error;
    return state;
}

std::string PlayerTest::Content(int memory, const PlayerFile& file) { return FileContent(playerFolder, memory, file); }

std::vector<std::string> PlayerTest::Names(const Player& state, int memory) {
    std::vector<std::string> names;
    for (const PlayerFile& file : state.memories[memory].files) names.push_back(file.name);
    return names;
}

HostRun PlayerTest::Play(const std::string& scenario, bool withLibrary, const std::string& options) {
    Store();
    // The plugin finds the library on the usual search path, as where the
    // player's software installed it.
    std::string path = withLibrary ? BinFolder() + "..\\sim;C:\\windows\\system32;C:\\windows" : "C:\\windows\\system32;C:\\windows";
    SetEnvironmentVariableA("PATH", path.c_str());
    HostRun run = Run(scenario, HostOptions() + options);
    if (!Far3Host()) return run;
    run.far3 = true;
    KeepFar3Settings(run);
    return run;
}

std::string PlayerTest::PluginFolderOfBuild() const {
    return build == Build::Far1 ? PluginFolder(shipped) : Plugin3Folder(build, shipped);
}

std::string PlayerTest::HostOptions() {
    if (build == Build::Far1)
        return "--plugin \"" + PluginFolderOfBuild() + "mpio.dll\" --rootkey \"" + RootKey() + "\" ";
    return Far3Options();
}

std::string PlayerTest::Far3Options() {
    std::string settings;
    for (const auto& value : far3Settings) settings += value.first + "=" + std::to_string(value.second) + "\n";
    std::string path = Write("far3-settings.txt", settings);
    return "--far3 --plugin \"" + PluginFolderOfBuild() + "mpio3.dll\" --settings \"" + path + "\" ";
}

// The values at exit, one a line: SETTING "Name" = 1.
void PlayerTest::KeepFar3Settings(const HostRun& run) {
    // The map is replaced, not merged: a setting missing from the transcript is gone for the next
    // run too.
    far3Settings.clear();
    const std::string start = "SETTING \"";
    for (const std::string& line : EventLines(run, start)) {
        // In SETTING "AddToDisksMenu" = 1 the name starts at 9, end is 23 and the value starts 4
        // later, at 27.
        size_t end = line.find("\" = ", start.size());
        if (end == std::string::npos) continue;
        std::string value = line.substr(end + 4);
        // std::stoul throws on text without a number, so such values are passed over.
        if (value.empty() || !isdigit(static_cast<unsigned char>(value[0]))) continue;
        far3Settings[line.substr(start.size(), end - start.size())] = static_cast<DWORD>(std::stoul(value));
    }
}

std::string BuildName(const ::testing::TestParamInfo<Build>& info) {
    // Indexed by the enum's value, so the order must follow Build. gtest puts these into the test
    // names, where they must be unique and alphanumeric.
    const char* const names[] = {"Far1", "Far3", "Channel"};
    return names[static_cast<int>(info.param)];
}

// A missing file gives "" just as an empty one does; LocalExists tells them apart.
std::string PlayerTest::ReadLocal(const std::string& name) {
    std::ifstream file(folder + name, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

bool PlayerTest::LocalExists(const std::string& name) {
    return GetFileAttributesA((folder + name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string PlayerTest::Misuse() {
    std::string text;
    return ReadWholeFile(MisusePath(playerFolder), text) ? text : "";
}

// Meant for the next Play: the FAR 3 builds get the map through their settings file, the Far1
// build gets the value through the registry.
void PlayerTest::SetSetting(const char* name, DWORD value) {
    if (Far3Host()) {
        far3Settings[name] = value;
        return;
    }
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (RootKey() + "\\Quorvik").c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

std::string PlayerTest::RussianInterfaceOption() {
    std::string languageKey = RootKey() + "\\Language";
    HKEY key;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, languageKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Eight bytes: the seven letters and the closing zero that REG_SZ data should include.
    RegSetValueExA(key, "Main", 0, REG_SZ, reinterpret_cast<const BYTE*>("Russian"), 8);
    RegCloseKey(key);
    return "--langkey \"" + languageKey + "\"";
}

bool PlayerTest::GetSetting(const char* name, DWORD& value) {
    if (Far3Host()) {
        auto kept = far3Settings.find(name);
        if (kept == far3Settings.end()) return false;
        value = kept->second;
        return true;
    }
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, (RootKey() + "\\Quorvik").c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD size = sizeof value;
    bool found = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return found;
}

std::vector<std::string> EventLines(const HostRun& run, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream text(run.transcript);
    std::string line;
    while (std::getline(text, line))
        if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
    return lines;
}
