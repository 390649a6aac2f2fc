// The other panel, which FCTL_GETANOTHERPANELINFO shows: the files of a
// local folder, ".." first unless it is a drive's root, nothing selected,
// the cursor on a named item or the first.
// The folder is listed at the first query and the listing kept until
// something may have changed the folder: another folder, the next script
// line (the host's own file actions, other processes), or a refresh the
// plugin asks for. Within one plugin call the plugin sees its own changes
// after it has asked for a refresh, as in FAR.
#pragma once

#include <string>
#include <vector>

#include "far1/far_api.h"

class LocalPanel {
public:
    // cursor: the item under the cursor; empty for the first.
    void Show(const std::string& shown, const std::string& cursor = "");
    // Selects the named items (case-blind), as the user would with Ins.
    void Select(const std::vector<std::string>& names) {
        selectedNames = names;
        Forget();
    }
    // The folder is shown by another plugin's panel instead of the host's own.
    void ShowPlugin() { plugin = true; }
    bool Plugin() const { return plugin; }
    bool Selected(const char* name) const;
    void Forget() {
        listed = false;
        ++generation;
    }
    const std::string& Folder() const { return folder; }
    const std::string& Cursor() const { return cursor; }
    // Counts the listings forgotten: a copy of the listing is stale once it changes.
    int Generation() const { return generation; }
    // The panel's info; its item array is the host's until the next call.
    void Fill(PanelInfo& info);

private:
    void List();

    std::string folder;
    std::string cursor;
    bool listed = false;
    int generation = 0;
    std::vector<PluginPanelItem> listing;
    std::vector<PluginPanelItem> lent;  // the copy the last info points into
    std::vector<PluginPanelItem> lentSelected;
    std::vector<std::string> selectedNames;
    bool plugin = false;
};
