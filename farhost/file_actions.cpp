#include <windows.h>
#include <string.h>

#include "farhost/host_state.h"
#include "farhost/plugin_call.h"
#include "farhost/scenario_player.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"

namespace {

void RecordItems(const char* call, const std::vector<PluginPanelItem>& items) {
    for (size_t i = 0; i < items.size(); ++i)
        Record.Event(Format("OPITEM %s %d name=%s size=%lu flags=0x%lx userdata=0x%08lx", call, (int)i,
                            Quoted(items[i].FindData.cFileName).c_str(), items[i].FindData.nFileSizeLow,
                            items[i].Flags, items[i].UserData));
}

std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + Quoted(name);
    return list.empty() ? "none" : list;
}

void RecordSelection(const char* call, const std::vector<std::string>& stayed) {
    Record.Event(Format("SELECTION after %s kept: %s", call, NameList(stayed).c_str()));
}

int OpMode(const Action& action) { return (action.silent ? OPM_SILENT : 0) | (action.edit ? OPM_EDIT : 0); }

// The local files and folders named in a put, wildcards expanded, as
// FindFirstFileA reports them; the name is relative to the current folder.
bool LocalItems(const std::vector<std::string>& patterns, ItemBatch& batch, std::string& missing) {
    for (const std::string& pattern : patterns) {
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA(pattern.c_str(), &data);
        bool any = false;
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const char* name = data.cFileName;
                if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
                HostItem item;
                memcpy(&item.item.FindData, &data, sizeof item.item.FindData);  // 318 of mingw's 320 bytes
                item.selected = true;
                batch.Add(item);
                any = true;
            } while (FindNextFileA(find, &data));
            FindClose(find);
        }
        if (!any) {
            missing = pattern;
            return false;
        }
    }
    batch.Seal();
    return true;
}

}  // namespace

Outcome PlaySort(const Action& action) {
    PluginPanel* panel = Host.active;
    if (!panel) return ScriptError(action, "no panel is open");
    panel->sortMode = action.text == "name" ? 1 : action.text == "reverse" ? 2 : 0;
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
    if (index < 0 || index >= (int)panel->items.size())
        return ScriptError(action, Format("no item %d (the panel has %d)", index, (int)panel->items.size()));
    panel->current = index;
    Record.Event(Format("CURSOR panel=%d -> %d %s", panel->number, index, Quoted(panel->items[index].Name()).c_str()));
    return GO_ON;
}

Outcome PlaySelect(const Action& action, bool select) {
    PluginPanel* panel = Host.active;
    if (!panel) return ScriptError(action, "no panel is open");
    if (action.names.empty())
        for (HostItem& item : panel->items) item.selected = false;
    for (const std::string& name : action.names) {
        HostItem* item = panel->Find(name);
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
    // The host's writable 260-byte destination, with a guard behind it.
    struct {
        char path[MAX_PATH];
        unsigned char guard[16];
    } destination;
    memset(&destination, 0, sizeof destination);
    memset(destination.guard, 0xAB, sizeof destination.guard);
    strcpy(destination.path, action.text.c_str());
    RecordItems("GetFiles", batch.items);
    int result;
    {
        PluginCall call("GetFiles");
        result = Host.plugin.exports.GetFiles(panel->handle, batch.items.data(), (int)batch.items.size(), action.move,
                                              destination.path, OpMode(action));
    }
    Record.Shown(Format("GetFiles panel=%d items=%d move=%d opmode=0x%x dest=%s -> %d t=%lums", panel->number,
                        (int)batch.items.size(), action.move, OpMode(action), Quoted(action.text).c_str(), result,
                        Record.Elapsed()));
    for (unsigned char byte : destination.guard) {
        if (byte == 0xAB) continue;
        Record.Shown("FAULT GetFiles wrote past the end of the 260-byte DestPath");
        return STOP_FAULT;
    }
    destination.path[MAX_PATH - 1] = 0;
    if (action.text != destination.path) Record.Event("GetFiles changed DestPath to " + Quoted(destination.path));
    RecordSelection("GetFiles", panel->ReadSelectionBack(batch));
    if (action.move) RefreshAfterOperation(panel);
    ScribbleItems(batch.items);
    return GO_ON;
}

// The host makes the source folder current: the plugin takes the names relative to it.
Outcome PlayPut(const Action& action) {
    PluginPanel* panel = Host.active;
    if (!SetCurrentDirectoryA(action.text.c_str())) return ScriptError(action, "no folder " + action.text);
    ItemBatch batch;
    std::string missing;
    if (!LocalItems(action.names, batch, missing)) return ScriptError(action, "no local file " + missing);
    RecordItems("PutFiles", batch.items);
    int result;
    {
        PluginCall call("PutFiles");
        result = Host.plugin.exports.PutFiles(panel->handle, batch.items.data(), (int)batch.items.size(), action.move,
                                              OpMode(action));
    }
    Record.Shown(Format("PutFiles panel=%d items=%d move=%d opmode=0x%x source=%s -> %d t=%lums", panel->number,
                        (int)batch.items.size(), action.move, OpMode(action), Quoted(action.text).c_str(), result,
                        Record.Elapsed()));
    std::vector<std::string> stayed;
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
    RecordItems("DeleteFiles", batch.items);
    int result;
    {
        PluginCall call("DeleteFiles");
        result = Host.plugin.exports.DeleteFiles(panel->handle, batch.items.data(), (int)batch.items.size(),
                                                 OpMode(action));
    }
    Record.Shown(Format("DeleteFiles panel=%d items=%d opmode=0x%x -> %d t=%lums", panel->number,
                        (int)batch.items.size(), OpMode(action), result, Record.Elapsed()));
    RecordSelection("DeleteFiles", panel->ReadSelectionBack(batch));
    RefreshAfterOperation(panel);
    ScribbleItems(batch.items);
    return GO_ON;
}
