/*
 * Plays the scenario steps that act on the active panel: sorting, placing the cursor, selecting,
 * and getting, putting or deleting files. The last three share one path: collect a batch of items,
 * pass it to Host.driver, record which items stayed selected, refresh the panel (after a get, only
 * for a move) and hand the batch to ScribbleItems. The kept selection is read from the batch after
 * the driver's call, so it must be taken before ScribbleItems gets the items.
 */
#include <windows.h>
#include <string.h>

#include "farhost/host_state.h"
#include "farhost/plugin_driver.h"
#include "farhost/scenario_player.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"

namespace {

std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + Quoted(name);
    return list.empty() ? "none" : list;
}

void RecordSelection(const char* call, const std::vector<std::string>& stayed) {
    Record.Event(Format("SELECTION after %s kept: %s", call, NameList(stayed).c_str()));
}

}  // namespace

void RecordOperationItems(const char* call, const std::vector<PluginPanelItem>& items) {
    for (size_t i = 0; i < items.size(); ++i)
        Record.Event(Format("OPITEM %s %d name=%s size=%lu flags=0x%lx userdata=0x%08lx", call, (int)i,
                            Quoted(items[i].FindData.cFileName).c_str(), items[i].FindData.nFileSizeLow,
                            items[i].Flags, items[i].UserData));
}

Outcome PlaySort(const Action& action) {
    PluginPanel* panel = Host.active;
    if (!panel) return ScriptError(action, "no panel is open");
    panel->sortMode = action.text == "name" ? 1 : action.text == "reverse" ? 2 : 0;
    // Sorting moves the items, so the cursor's index could then mean another one. Its name is
    // copied before Sort and looked up after it; the distance of the found item from items.data()
    // is the new index, so the third item gives 2. A name not found puts the cursor on 0.
    std::string currentName = panel->items.empty() ? "" : panel->items[panel->current].Name();
    panel->Sort();
    HostItem* same = panel->Find(currentName);
    panel->current = same ? (int)(same - panel->items.data()) : 0;
    Record.Event(Format("SORT panel=%d %s", panel->number, action.text.c_str()));
    return GO_ON;
}

Outcome PlayCursor(const Action& action) {
    PluginPanel* panel = Host.active;
    if (!panel) return ScriptError(action, "no panel is open");
    int index = action.number;
    if (!action.byIndex) {
        HostItem* item = panel->Find(action.text);
        if (!item) return ScriptError(action, "no item " + Quoted(action.text) + " in the panel");
        index = (int)(item - panel->items.data());
    }
    // Checks both ways of naming an item; indexes count from 0, so a panel of 5 items takes 0 to
    // 4, and an empty one takes none.
    if (index < 0 || index >= (int)panel->items.size())
        return ScriptError(action, Format("no item %d (the panel has %d)", index, (int)panel->items.size()));
    panel->current = index;
    Record.Event(Format("CURSOR panel=%d -> %d %s", panel->number, index, Quoted(panel->items[index].Name()).c_str()));
    return GO_ON;
}

Outcome PlaySelect(const Action& action, bool select) {
    PluginPanel* panel = Host.active;
    if (!panel) return ScriptError(action, "no panel is open");
    // Without names the whole selection is cleared, whatever select says.
    if (action.names.empty())
        for (HostItem& item : panel->items) item.selected = false;
    for (const std::string& name : action.names) {
        HostItem* item = panel->Find(name);
        // Names are applied one by one, so those before the wrong one keep their new state when
        // the step fails here.
        if (!item) return ScriptError(action, "no item " + Quoted(name) + " in the panel");
        if (item->IsDots()) return ScriptError(action, "\"..\" cannot be selected");
        item->selected = select;
    }
    Record.Event(Format("SELECT panel=%d -> %d selected", panel->number, panel->SelectedCount()));
    return GO_ON;
}

Outcome PlayGet(const Action& action) {
    PluginPanel* panel = Host.active;
    ItemBatch batch = panel->OperationItems();
    if (batch.items.empty()) {
        Record.Shown("GET nothing to copy: the cursor is on \"..\" and nothing is selected");
        return GO_ON;
    }
    // A failed call returns at once: the selection is not read back and the panel not refreshed.
    if (Host.driver->Get(*panel, batch, action) != GO_ON) return STOP_FAULT;
    RecordSelection("GetFiles", panel->ReadSelectionBack(batch));
    if (action.move) RefreshAfterOperation(panel);
    ScribbleItems(batch.items);
    return GO_ON;
}

Outcome PlayPut(const Action& action) {
    PluginPanel* panel = Host.active;
    ItemBatch batch;
    std::string problem = Host.driver->LocalItems(action, batch);
    if (!problem.empty()) return ScriptError(action, problem);
    Host.driver->Put(*panel, batch, action);
    std::vector<std::string> stayed;
    // The batch comes from LocalItems, not from the panel, so the flags are read directly: an item
    // still carrying PPIF_SELECTED after the call counts as kept.
    for (const PluginPanelItem& item : batch.items)
        if (item.Flags & PPIF_SELECTED) stayed.push_back(item.FindData.cFileName);
    RecordSelection("PutFiles", stayed);
    RefreshAfterOperation(panel);
    ScribbleItems(batch.items);
    return GO_ON;
}

Outcome PlayDelete(const Action& action) {
    PluginPanel* panel = Host.active;
    ItemBatch batch = panel->OperationItems();
    if (batch.items.empty()) {
        Record.Shown("DELETE nothing to delete: the cursor is on \"..\" and nothing is selected");
        return GO_ON;
    }
    Host.driver->Delete(*panel, batch, action);
    RecordSelection("DeleteFiles", panel->ReadSelectionBack(batch));
    RefreshAfterOperation(panel);
    ScribbleItems(batch.items);
    return GO_ON;
}
