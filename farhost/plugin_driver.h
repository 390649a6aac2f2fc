// What the scenario player asks of the plugin, in the terms of the host it
// stands in for: FAR 1.70's exports (far1_driver.cpp) or FAR 3's W exports
// (far3_driver.cpp). The player keeps the panels, the answers and the
// record; a driver makes the calls and records them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "farhost/panel.h"
#include "farhost/scenario_player.h"
#include "farhost/script.h"

class PluginDriver {
public:
    virtual ~PluginDriver() {}
    // On failure error says what is missing.
    virtual bool Load(const std::string& path, std::string& error) = 0;
    virtual void Unload() = 0;
    // The DLL's folder, with a trailing backslash: where its language files lie.
    virtual const std::string& Folder() const = 0;
    // The calls a host makes on loading a plugin; false refuses it.
    virtual bool Start() = 0;
    virtual void Info() = 0;
    // handle: the new panel's, or null when the plugin opened none.
    virtual Outcome Open(const Action& action, HANDLE& handle) = 0;
    virtual void Close(const PluginPanel& panel, const char* why) = 0;
    // The panel's info and listing, ".." first with its flag; false when
    // the plugin refused the listing.
    virtual bool ReadPanel(PluginPanel& panel, std::vector<HostItem>& fresh) = 0;
    virtual void Key(PluginPanel& panel, const KeyChord& key) = 0;
    // The plugin's answer: nonzero makes the host update its panels.
    virtual int Configure() = 0;
    // The calls of the file actions: afterwards batch.items carry the
    // PPIF_SELECTED the plugin left on them.
    virtual Outcome Get(PluginPanel& panel, ItemBatch& batch, const Action& action) = 0;
    // The local files and folders a put names, in its source folder; empty,
    // or what is wrong with the line (a folder or a file that is not there).
    virtual std::string LocalItems(const Action& action, ItemBatch& batch) = 0;
    virtual void Put(PluginPanel& panel, ItemBatch& batch, const Action& action) = 0;
    virtual void Delete(PluginPanel& panel, ItemBatch& batch, const Action& action) = 0;
    // ExitFAR and what the host reports after it.
    virtual void Exit() = 0;
};

#ifndef _WIN64
std::unique_ptr<PluginDriver> MakeFar1Driver();  // a 32-bit host only
#endif
std::unique_ptr<PluginDriver> MakeFar3Driver();
