/*
 * Keeps the host's own list of a plugin panel's items and hands out copies, so a plugin can change
 * the records it is given without touching the list. Refresh reads a new listing, and Adopt
 * carries the cursor and selection over to it. For a file operation, OperationItems makes the
 * batch for the plugin, and ReadSelectionBack afterwards takes over what the plugin deselected.
 */
#include "farhost/panel.h"

#include <string.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "farhost/host_state.h"
#include "farhost/plugin_driver.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"

namespace {

// The first item of each name, as a look-up by name finds it; the names
// point into the items, which must stay where they are while it is used.
std::unordered_map<std::string_view, HostItem*> FirstOfEachName(std::vector<HostItem>& items) {
    std::unordered_map<std::string_view, HostItem*> first;
    first.reserve(items.size());
    for (HostItem& item : items) first.emplace(item.item.FindData.cFileName, &item);
    return first;
}

HostItem* Lookup(const std::unordered_map<std::string_view, HostItem*>& names, const char* name) {
    auto found = names.find(name);
    return found == names.end() ? nullptr : found->second;
}

}  // namespace

PluginPanelItem HostItem::Copy() const {
    // The selection lives in the selected field and becomes PPIF_SELECTED only in the copy. The
    // text pointers hold only while this item is neither moved, changed nor destroyed.
    PluginPanelItem copy = item;
    if (selected) copy.Flags |= PPIF_SELECTED;
    copy.Description = hasDescription ? const_cast<char*>(description.c_str()) : nullptr;
    copy.Owner = hasOwner ? const_cast<char*>(owner.c_str()) : nullptr;
    return copy;
}

void ItemBatch::Add(const HostItem& item) { sources.push_back(item); }

// Has to follow the last Add: the copies point into the strings of sources, and a later Add could
// move those and leave the pointers dangling.
void ItemBatch::Seal() {
    items.clear();
    for (const HostItem& source : sources) items.push_back(source.Copy());
}

void ScribbleItems(std::vector<PluginPanelItem>& items) {
    if (!items.empty()) memset(items.data(), 0xDD, items.size() * sizeof(PluginPanelItem));
    // clear() would keep the memory; the swap with a temporary frees it.
    std::vector<PluginPanelItem>().swap(items);
}

bool PluginPanel::Refresh(bool keepSelection) {
    std::vector<HostItem> fresh;
    if (!Host.driver->ReadPanel(*this, fresh)) return false;
    Adopt(fresh, keepSelection);
    return true;
}

// The new list keeps the cursor on the same name (else at the same place)
// and, when asked, the selection by name.
void PluginPanel::Adopt(std::vector<HostItem>& fresh, bool keepSelection) {
    // Copied as a string before the swap, because the old items then move out of this list.
    std::string currentName = current < (int)items.size() ? items[current].Name() : "";
    if (keepSelection) {
        // The map points into the old items, so it is used before they are swapped out. Where old
        // items share a name, the first one decides.
        auto before = FirstOfEachName(items);
        for (HostItem& item : fresh) {
            HostItem* same = Lookup(before, item.item.FindData.cFileName);
            if (same && same->selected && !item.IsDots()) item.selected = true;
        }
    }
    items.swap(fresh);
    Sort();
    HostItem* same = Find(currentName);
    // With the old name gone and the cursor at 7, a list of 5 items puts it at 4; an empty list
    // gives -1, which the next line raises to 0.
    current = same ? (int)(same - items.data()) : std::min(current, (int)items.size() - 1);
    if (current < 0) current = 0;
}

void PluginPanel::Sort() {
    if (sortMode == 0 || items.empty()) return;
    auto first = items.begin() + (items[0].IsDots() ? 1 : 0);
    // A stable sort keeps items of equal name in their former order. Names compare by byte, so "B"
    // comes before "a".
    std::stable_sort(first, items.end(), [this](const HostItem& a, const HostItem& b) {
        int order = strcmp(a.item.FindData.cFileName, b.item.FindData.cFileName);
        return sortMode == 1 ? order < 0 : order > 0;
    });
}

HostItem* PluginPanel::Find(const std::string& name) {
    for (HostItem& item : items)
        if (name == item.item.FindData.cFileName) return &item;
    return nullptr;
}

int PluginPanel::SelectedCount() const {
    int count = 0;
    for (const HostItem& item : items) count += item.selected;
    return count;
}

ItemBatch PluginPanel::OperationItems() const {
    ItemBatch batch;
    for (const HostItem& item : items)
        if (item.selected) batch.Add(item);
    // This item is not marked as selected, so its copy gets no PPIF_SELECTED from the host and
    // ReadSelectionBack does not report it as selected.
    if (batch.sources.empty() && current < (int)items.size() && !items[current].IsDots()) batch.Add(items[current]);
    batch.Seal();
    return batch;
}

std::vector<std::string> PluginPanel::ReadSelectionBack(const ItemBatch& batch) {
    std::vector<std::string> stayed;
    auto names = FirstOfEachName(items);
    for (size_t i = 0; i < batch.items.size(); ++i) {
        // The name is taken from sources, since the plugin may have written over its copy in
        // items. Both lists have the same order, so one index fits both.
        HostItem* item = Lookup(names, batch.sources[i].item.FindData.cFileName);
        // The name may be gone if the panel was refreshed during the call.
        if (!item) continue;
        if (!(batch.items[i].Flags & PPIF_SELECTED)) item->selected = false;
        if (item->selected) stayed.push_back(item->Name());
    }
    return stayed;
}

void PluginPanel::FillPanelInfo(PanelInfo& panelInfo, bool focus) {
    ScribbleItems(infoItems);
    ScribbleItems(infoSelected);
    for (const HostItem& item : items) {
        infoItems.push_back(item.Copy());
        if (item.selected) infoSelected.push_back(item.Copy());
    }
    // With nothing selected the current item stands for the selection, unless it is "..".
    if (infoSelected.empty() && current < (int)items.size() && !items[current].IsDots())
        infoSelected.push_back(items[current].Copy());
    // The zeroing also ends CurDir, as strncpy below leaves the array's last byte alone.
    memset(&panelInfo, 0, sizeof panelInfo);
    panelInfo.PanelType = PTYPE_FILEPANEL;
    panelInfo.Plugin = 1;
    panelInfo.PanelItems = infoItems.empty() ? nullptr : infoItems.data();
    panelInfo.ItemsNumber = (int)infoItems.size();
    panelInfo.SelectedItems = infoSelected.empty() ? nullptr : infoSelected.data();
    panelInfo.SelectedItemsNumber = (int)infoSelected.size();
    panelInfo.CurrentItem = current;
    panelInfo.Visible = 1;
    panelInfo.Focus = focus;
    strncpy(panelInfo.CurDir, curDir.c_str(), sizeof panelInfo.CurDir - 1);
}
