// Panel items in FAR 3 mode: the host's list keeps each item in the shown
// (FAR 1.70) form, for the pictures, the record and the script's names,
// and beside it what the plugin gave: its UTF-16 texts, 64-bit flags and
// UserData with its FreeData callback, which runs once the host drops the
// item. Items handed to the plugin are rebuilt from that.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "far3/far3_api.h"
#include "farhost/panel.h"

struct WideItem {
    std::wstring name, alternateName, description, owner;
    bool hasDescription = false, hasOwner = false;
    FILETIME changeTime = {};
    far3::PLUGINPANELITEMFLAGS flags = 0;  // PPIF_SELECTED aside
    far3::UserDataItem userData = {};
    HANDLE panel = nullptr;  // the plugin's panel, for FreeData

    WideItem() = default;
    WideItem(const WideItem&) = delete;
    WideItem& operator=(const WideItem&) = delete;
    ~WideItem();
};

// The host's copy of an item the plugin listed on its panel.
HostItem FromFar3Item(const far3::PluginPanelItem& item, HANDLE panel);
// ".." with the folder attribute.
HostItem Far3DotsItem();
// A local file or folder as FindFirstFileW reports it.
HostItem FromFindData(const WIN32_FIND_DATAW& data);

// Items lent to the plugin for one call; their texts point into the items' WideItems.
std::vector<far3::PluginPanelItem> Far3Items(const ItemBatch& batch);
far3::PluginPanelItem Far3Item(const HostItem& item);
// After the call: PPIF_SELECTED as the plugin left it, into the batch's shown items.
void ReadSelectionOf(const std::vector<far3::PluginPanelItem>& lent, ItemBatch& batch);

// FCTL_GET*PANELITEM: the bytes an item takes with its texts behind it, and
// the item written so into a buffer of at least that size.
size_t Far3ItemBytes(const HostItem& item);
void WriteFar3Item(const HostItem& item, void* buffer);
