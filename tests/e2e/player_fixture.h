// End-to-end scenarios: the scripted host plays a script against the real
// plugin, which drives the simulated player kept in a folder of the test.
#pragma once

#include <string>
#include <vector>

#include "farhost_run.h"
#include "sim/player.h"

// The plugin's English text of a message, as the language file holds it.
std::string Msg(int id);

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
    bool GetSetting(const char* name, DWORD& value);

    Player player;
    std::string playerFolder;
};

// The events of the transcript that start with prefix, one per line.
std::vector<std::string> EventLines(const HostRun& run, const std::string& prefix);
