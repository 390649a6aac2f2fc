// End-to-end scenarios: the scripted host plays a script against the real
// plugin, which drives the simulated player kept in a folder of the test.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "farhost_run.h"
#include "sim/player.h"

// The plugin's English text of a message, as the language file holds it.
// The texts of a language file of the source tree, in its own code page, as
// its lines hold them.
std::vector<std::string> LanguageFileMessages(const char* fileName);
std::string Msg(int id);

// The plugin a scenario plays: the FAR 1.70 build, or the FAR 3 build in the
// host's FAR 3 mode, calling the device library in process or (Far3Channel,
// a test build of this tree) through the device process. All are told the
// same scenario text.
enum class Build { Far1, Far3, Far3Channel };

class PlayerTest : public FarhostTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file on the player with generated content.
    PlayerFile& AddFile(int memory, const std::string& name, uint32_t size, unsigned date = 0x3021,
                        unsigned time = 0x6000);
    // Writes player and its contents into the player folder.
    void Store();
    // The player as the simulated library left it.
    Player Reload();
    std::string Content(int memory, const PlayerFile& file);
    std::vector<std::string> Names(const Player& state, int memory);

    // Plays the scenario against the plugin; the player is stored first.
    // options: more command-line options of the host.
    HostRun Play(const std::string& scenario, bool withLibrary = true, const std::string& options = "");

    // A local file of the work folder.
    std::string ReadLocal(const std::string& name);
    bool LocalExists(const std::string& name);
    // The library's notes of calls that overlapped; "" for none.
    std::string Misuse();

    // Registry key of this test's host: its own RootKey.
    std::string RootKey() const { return "Software\\FarScripted\\" + unique; }
    void SetSetting(const char* name, DWORD value);
    // Puts the host's interface in Russian for this test's runs; the result
    // is the host's option that reads it.
    std::string RussianInterfaceOption();
    bool GetSetting(const char* name, DWORD& value);

    bool Far3Host() const { return build != Build::Far1; }
    // The host's options that load this build's plugin, and its folder.
    std::string HostOptions();
    std::string PluginFolderOfBuild() const;

    Player player;
    std::string playerFolder;
    Build build = Build::Far1;
    // The DLL as shipped, which exports the host's functions only, in place
    // of its test build.
    bool shipped = false;

private:
    // The FAR 3 host's store of the plugin's settings: preloaded into each
    // run and read back from what the run leaves, as FAR keeps it.
    std::map<std::string, DWORD> far3Settings;
    std::string Far3Options();
    void KeepFar3Settings(const HostRun& run);
};

// A suite of Base whose scenarios play on both hosts' builds, the FAR 3 one
// in process and over the channel.
template <class Base>
class OnBothBuilds : public Base, public ::testing::WithParamInterface<Build> {
protected:
    void SetUp() override {
        Base::SetUp();
        this->build = GetParam();
    }
};

std::string BuildName(const ::testing::TestParamInfo<Build>& info);

#define INSTANTIATE_ON_BOTH_BUILDS(suite) \
    INSTANTIATE_TEST_SUITE_P(Builds, suite, ::testing::Values(Build::Far1, Build::Far3, Build::Far3Channel), BuildName)

// The events of the transcript that start with prefix, one per line.
std::vector<std::string> EventLines(const HostRun& run, const std::string& prefix);
