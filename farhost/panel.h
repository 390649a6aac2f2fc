// One plugin panel as the host keeps it: the items of the last GetFindData
// copied into the host's own list (".." first), the cursor, the selection
// and what GetOpenPluginInfo reported.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "far1/far_api.h"

// What a FAR 3 plugin gave beyond the shown record (far3_items.h).
struct WideItem;

struct HostItem {
    // In FAR 3 mode the texts as the record shows them (wide_text.h).
    PluginPanelItem item = {};  // text pointers cleared, PPIF_SELECTED never kept here
    std::string description;
    std::string owner;
    bool hasDescription = false;
    bool hasOwner = false;
    bool selected = false;
    std::shared_ptr<const WideItem> wide;  // FAR 3 mode only

    std::string Name() const { return item.FindData.cFileName; }
    bool IsDots() const { return Name() == ".."; }
    // A fresh copy for the plugin; its text pointers point into this item.
    PluginPanelItem Copy() const;
};

// Fresh copies of panel items handed to the plugin for one call, with the
// texts they point to.
struct ItemBatch {
    std::vector<HostItem> sources;
    std::vector<PluginPanelItem> items;

    void Add(const HostItem& item);
    void Seal();  // makes items from sources once all are added
};

struct PluginPanel {
    int number = 0;
    HANDLE handle = nullptr;
    DWORD flags = 0;
    std::string title, format, curDir;
    int startSortMode = 0;
    std::vector<InfoPanelLine> info;
    std::vector<HostItem> items;
    int current = 0;
    // How the user sorted the panel: 0 as the plugin lists it, 1 by name,
    // 2 by name in reverse. The ".." item stays first.
    int sortMode = 0;
    bool closeRequested = false;  // GetFindData said FALSE while the plugin was busy
    bool closeAsked = false;      // the plugin asked with FCTL_CLOSEPLUGIN
    // The arrays of the last FCTL_GETPANELINFO, the host's until the next one.
    std::vector<PluginPanelItem> infoItems, infoSelected;

    // The panel's info and listing from the plugin, adopted into the list.
    // False when the plugin refused the listing (the host then closes the panel).
    bool Refresh(bool keepSelection);
    void Adopt(std::vector<HostItem>& fresh, bool keepSelection);
    HostItem* Find(const std::string& name);
    void Sort();
    // The items of a file operation: the selected ones, else the current one
    // unless it is "..".
    ItemBatch OperationItems() const;
    // After the plugin's call: an item stays selected only while the plugin
    // left PPIF_SELECTED on it. Returns the names that stayed selected.
    std::vector<std::string> ReadSelectionBack(const ItemBatch& batch);
    void FillPanelInfo(PanelInfo& info, bool focus);
    int SelectedCount() const;
};

// Frees a host copy after overwriting it, so a plugin that kept a pointer to
// it fails at once rather than by chance later.
void ScribbleItems(std::vector<PluginPanelItem>& items);
