// A simulated player of its own for each test, reached through the plugin's
// binding of the device library.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "device/usb_ctrl.h"
#include "sim/player.h"

// The build folder: the test runs from build/bin, the library lies in
// build/sim, the plugin in build/plugin.
std::string BuildFolder();

PlayerFile MakeFile(unsigned number, const std::string& name, uint32_t size);
// Memory 0 of capacity internal with these files; memory 1 a card of
// capacity external, absent when that is 0.
Player MakePlayer(uint32_t internal, std::vector<PlayerFile> files, uint32_t external = 0);
std::vector<std::string> Names(const PlayerMemory& memory);

class SimTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Store(const Player& player);
    Player Stored();
    std::string LocalPath(const std::string& name) const;
    void WriteLocal(const std::string& name, const std::string& bytes);
    // The local file's bytes; "<missing>" when there is none.
    std::string ReadLocal(const std::string& name);

    std::string playerFolder;
    std::string localFolder;
    UsbCtrl* device = nullptr;
};
