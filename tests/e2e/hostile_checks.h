// What a run against a player holding hostile names and values must keep to:
// the host survives, every file asked for is copied whole or reported, and
// nothing outside the destination folders changes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "player_fixture.h"
#include "sim/player.h"

// One file as the panel lists it: all of the internal memory, then the card.
struct ListedFile {
    int memory;
    PlayerFile file;
    std::string content;  // what a download yields, taken before the run
};

std::vector<ListedFile> ListedFiles(const Player& player);
// Takes the contents of the files that the run is to copy.
void TakeContents(std::vector<ListedFile>& listed, const std::vector<size_t>& copied, const std::string& playerFolder);

// The destination folder of the k-th listed file: each copy goes into a
// fresh folder of its own, so no copy meets another one's file.
std::string DestinationOf(size_t k);

// Script lines that copy the k-th listed file through the copy dialog.
std::string CopyLines(size_t k);

// Every entry of a folder, its name in the OEM code page as the host's file
// functions see it, with its bytes ("<folder>" for a folder).
std::map<std::string, std::string> FolderFiles(const std::string& folder);

// The whole tree below folder (paths, files' sizes and write times), without the
// player's folder and the copies' destinations, which the run may change.
std::map<std::string, std::string> TreeSnapshot(const std::string& folder);

// The name under which a download of a player file lands: its OEM form,
// with the trailing dots and blanks that Windows drops.
std::string ExpectedLocalName(const std::string& ansiName);

// The host ended normally, recorded no fault and no host warning.
void ExpectCleanRun(const HostRun& run);

// The part of the record that one script line produced.
std::string SectionOf(const HostRun& run, const std::string& scriptLine);
// Whether a box with buttons (not a progress box) was shown in it.
bool HasMessageBox(const std::string& section);

// For each copied file k: either the operation reported it (result 0 or a
// message box) and its destination holds nothing, or the destination holds
// exactly that file, whole, under its name.
void ExpectCopiedWholeOrReported(const HostRun& run, const std::string& testFolder,
                                 const std::vector<ListedFile>& listed, const std::vector<size_t>& copied);

// A test folder with a sentinel file of the user's and a temporary folder of
// its own for the host, both of which a run must leave alone.
class HostileHostTest : public PlayerTest {
protected:
    void SetUp() override;

    // Lists the player, copies every listed file of at most maxSize bytes
    // into a folder of its own, runs the extra lines and lists again; then
    // checks the rules.
    HostRun CopyEach(const std::string& extra = "", uint32_t maxSize = 0xFFFFFFFF);
    // Plays the script with the host's temporary folder inside the test's
    // folder and checks that the host survived and the tree stayed.
    HostRun PlayInOwnTemp(const std::string& script);

    std::vector<ListedFile> listed;
};
