// PanelControl in FAR 3 mode. The handle chooses the panel: PANEL_ACTIVE
// (the active plugin panel, or with none an empty file panel), PANEL_PASSIVE
// (the local folder of "otherdir", listed with its UTF-16 names), or a
// plugin panel's own handle. Items are handed out one by one, each with its
// texts behind it in the plugin's buffer.
#include "farhost/far3_services.h"

#include <string.h>

#include <algorithm>

#include "farhost/far3_host.h"
#include "farhost/far3_items.h"
#include "farhost/host_state.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"
#include "farhost/wide_text.h"

namespace {

// The passive panel's listing, kept while the shared local panel keeps its own.
struct PassiveListing {
    // The Generation() of Host.otherPanel at which items were read; Passive() reads the folder
    // again once the two differ.
    int generation = -1;
    std::vector<HostItem> items;
    // Index into items, counting the ".." entry; stays 0 when the cursor's name is not in the
    // listing.
    size_t current = 0;
};

PassiveListing passive;

// True for "C:" and "C:\", false for "C:\a". A network path has no colon in second place, so it
// counts as an ordinary folder and gets a "..".
bool IsRoot(const std::wstring& folder) { return folder.size() <= 3 && folder.size() >= 2 && folder[1] == L':'; }

// The host's default order: "..", folders, then files, each by name.
bool ListedBefore(const HostItem& a, const HostItem& b) {
    bool aFolder = (a.item.FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    bool bFolder = (b.item.FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (aFolder != bFolder) return aFolder;
    // Compares the UTF-16 names without regard to case, so every item sorted here needs its wide
    // part.
    return _wcsicmp(a.wide->name.c_str(), b.wide->name.c_str()) < 0;
}

// Returns the kept listing while the generation is unchanged, otherwise rebuilds it. The reference
// is to the one static listing, so pointers to its items hold only until the next rebuild.
PassiveListing& Passive() {
    if (passive.generation == Host.otherPanel.Generation()) return passive;
    // Drops the old items and puts the cursor back to 0 before the new read.
    passive = PassiveListing();
    passive.generation = Host.otherPanel.Generation();
    std::wstring folder = Widen(Host.otherPanel.Folder());
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    // A folder that cannot be read is not an error here: the listing is then just "..", or empty
    // at a root.
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!wcscmp(data.cFileName, L".") || !wcscmp(data.cFileName, L"..")) continue;
            passive.items.push_back(FromFindData(data));
            // The shared local panel knows its files by their narrow names, so the mark is looked
            // up by the narrowed name.
            passive.items.back().selected = Host.otherPanel.Selected(Narrow(data.cFileName).c_str());
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    std::sort(passive.items.begin(), passive.items.end(), ListedBefore);
    // Inserted after the sort, since ListedBefore has no rule for "..": a folder named "!a" would
    // otherwise come before it.
    if (!IsRoot(folder)) passive.items.insert(passive.items.begin(), Far3DotsItem());
    std::wstring cursor = Widen(Host.otherPanel.Cursor());
    // Runs after the sort and the insertion, so the index found is the final one. If the first
    // file is under the cursor and only ".." precedes it, current becomes 1.
    for (size_t i = 0; i < passive.items.size(); ++i)
        if (!cursor.empty() && !_wcsicmp(passive.items[i].wide->name.c_str(), cursor.c_str())) passive.current = i;
    return passive;
}

// One panel as the commands see it: its items, cursor and folder.
struct Target {
    std::string name;              // for the record: active, passive, panelN
    PluginPanel* plugin = nullptr;  // null: a file panel
    // Not owned: the passive listing, a plugin panel's items or noItems. It is set whenever
    // Resolve returns true, so the commands use it without a null check.
    std::vector<HostItem>* items = nullptr;
    // May lie outside an empty list, so it is compared with the size before each use as an index.
    size_t current = 0;
    std::wstring folder;
};

// Stands in for the active panel's items when no plugin panel is active. Select refuses a target
// without a plugin, so nothing marks or adds items here.
std::vector<HostItem> noItems;

// Turns a handle into a Target; false means the handle is neither of the two constants nor a panel
// the host knows.
bool Resolve(HANDLE handle, Target& target) {
    if (handle == far3::PANEL_PASSIVE) {
        PassiveListing& listing = Passive();
        target.name = "passive";
        target.items = &listing.items;
        target.current = listing.current;
        target.folder = Widen(Host.otherPanel.Folder());
        return true;
    }
    PluginPanel* panel = handle == far3::PANEL_ACTIVE ? Host.active : Host.PanelOf(handle);
    // A missing panel is a failure only for a real handle. PANEL_ACTIVE without a plugin panel
    // goes on as an empty file panel.
    if (handle != far3::PANEL_ACTIVE && !panel) return false;
    target.name = handle == far3::PANEL_ACTIVE ? "active" : Format("panel%d", panel->number);
    target.plugin = panel;
    target.items = panel ? &panel->items : &noItems;
    target.current = panel ? (size_t)panel->current : 0;
    if (panel) target.folder = Widen(panel->curDir);
    return true;
}

bool IsDots(const HostItem& item) { return item.IsDots(); }

// The selected items, or the current one unless it is "..".
std::vector<const HostItem*> Selection(const Target& target) {
    // The pointers lead into target.items and hold only until that list changes.
    std::vector<const HostItem*> chosen;
    for (const HostItem& item : *target.items)
        if (item.selected) chosen.push_back(&item);
    if (chosen.empty() && target.current < target.items->size() && !IsDots((*target.items)[target.current]))
        chosen.push_back(&(*target.items)[target.current]);
    return chosen;
}

intptr_t GetPanelInfo(const Target& target, far3::PanelInfo* info, std::string& detail) {
    // StructSize is the caller's and must be tested before the memset below clears it.
    if (!info || info->StructSize < sizeof *info) return FALSE;
    memset(info, 0, sizeof *info);
    info->StructSize = sizeof *info;
    info->ItemsNumber = target.items->size();
    // Counts what Selection() yields, not the marks: with nothing marked it is 1 on an ordinary
    // item and 0 on "..".
    info->SelectedItemsNumber = Selection(target).size();
    info->CurrentItem = target.current;
    info->PanelType = far3::PTYPE_FILEPANEL;
    info->Flags = far3::PFLAGS_VISIBLE;
    info->SortMode = far3::SM_NAME;
    if (target.plugin) {
        info->PluginHandle = target.plugin->handle;
        info->OwnerGuid = Far3.pluginGuid;
        info->Flags |= far3::PFLAGS_PLUGIN;
        if (target.plugin == Host.active) info->Flags |= far3::PFLAGS_FOCUS;
        // Sort mode 0 is shown as unsorted and 2 as reversed by name; other values keep SM_NAME.
        if (target.plugin->sortMode == 0) info->SortMode = far3::SM_UNSORTED;
        if (target.plugin->sortMode == 2) info->Flags |= far3::PFLAGS_REVERSESORTORDER;
    } else if (target.name == "passive" && Host.otherPanel.Plugin()) {
        // The passive side is served from the local folder even when it stands for a plugin's
        // panel, so only the flag is set and PluginHandle stays null.
        info->Flags |= far3::PFLAGS_PLUGIN;
    } else if (target.name == "active") {
        info->Flags |= far3::PFLAGS_FOCUS;
    }
    detail = Format(" items=%u current=%u selected=%u", (unsigned)info->ItemsNumber, (unsigned)info->CurrentItem,
                    (unsigned)info->SelectedItemsNumber);
    return TRUE;
}

// Returns the bytes the item needs; fills the buffer only when it is large enough.
intptr_t GetItem(const HostItem* item, far3::FarGetPluginPanelItem* request, std::string& detail) {
    // The callers pass null for an index outside their list.
    if (!item) return 0;
    size_t needed = Far3ItemBytes(*item);
    detail = Format(" name=%s bytes=%u", Quoted(item->Name()).c_str(), (unsigned)needed);
    // Without a buffer the call is a size query: the plugin asks first, allocates, then asks again
    // with Size set.
    if (!request || !request->Item) return (intptr_t)needed;
    if (request->StructSize < sizeof *request) return 0;
    // The size is still returned, so a plugin whose buffer was too small can tell by comparing it
    // with its own Size.
    if (request->Size < needed) {
        detail += Format(" buffer=%u: too small, nothing written", (unsigned)request->Size);
        return (intptr_t)needed;
    }
    WriteFar3Item(*item, request->Item);
    return (intptr_t)needed;
}

intptr_t GetDirectory(const Target& target, size_t bytes, far3::FarPanelDirectory* directory, std::string& detail) {
    const std::wstring& name = target.folder;
    // The structure is followed by the folder and two empty texts, each with its terminator. For
    // "C:\Tmp" that is 6 + 1 + 1 + 1 = 9 characters, or 18 bytes, behind the structure.
    size_t needed = sizeof(far3::FarPanelDirectory) + (name.size() + 1 + 1 + 1) * sizeof(wchar_t);
    detail = Format(" name=%s bytes=%u", Quoted(Narrow(name)).c_str(), (unsigned)needed);
    // The byte count is tested before StructSize is read, since a short buffer may not even hold
    // that field.
    if (!directory || bytes < needed || directory->StructSize < sizeof *directory) return (intptr_t)needed;
    wchar_t* texts = (wchar_t*)(directory + 1);
    memcpy(texts, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    texts[name.size() + 1] = 0;
    texts[name.size() + 2] = 0;
    // The three pointers lead into the caller's own buffer, so they live as long as it does and
    // break if it is copied elsewhere.
    directory->Name = texts;
    directory->Param = texts + name.size() + 1;
    directory->File = texts + name.size() + 2;
    directory->PluginId = target.plugin ? Far3.pluginGuid : far3::FarGuid;
    return (intptr_t)needed;
}

// Answers TRUE even when the plugin refuses the new listing; the refusal shows only in
// closeRequested.
intptr_t Update(const Target& target, bool keepSelection, std::string& detail) {
    detail = Format(" keepselection=%d", keepSelection);
    if (!target.plugin) {
        Host.otherPanel.Forget();
        return TRUE;
    }
    Host.otherPanel.Forget();
    // This only leaves a warning in the record; the refresh below still runs.
    if (target.plugin->closeAsked)
        Record.Shown("HOST WARNING FCTL_UPDATEPANEL on a panel whose close is pending: FAR would close it "
                     "inside the plugin's call");
    // The refresh runs now, calling back into the plugin; a refused
    // listing closes the panel once the plugin's call has returned.
    if (!target.plugin->Refresh(keepSelection)) target.plugin->closeRequested = true;
    return TRUE;
}

intptr_t Redraw(const Target& target, const far3::PanelRedrawInfo* redraw, std::string& detail) {
    if (!target.plugin) {
        Host.otherPanel.Forget();
        return TRUE;
    }
    if (redraw && redraw->StructSize >= sizeof *redraw) {
        // An index past the end leaves the cursor where it was, though the record still shows the
        // index asked for. A null or short structure moves nothing.
        if (redraw->CurrentItem < target.plugin->items.size()) target.plugin->current = (int)redraw->CurrentItem;
        detail = Format(" current=%u", (unsigned)redraw->CurrentItem);
    }
    return TRUE;
}

intptr_t Select(const Target& target, size_t index, bool selected, std::string& detail) {
    if (!target.plugin || index >= target.items->size()) return FALSE;
    HostItem& item = (*target.items)[index];
    // ".." cannot be marked, yet the call still answers TRUE; the record shows the state the item
    // really has.
    if (!item.IsDots()) item.selected = selected;
    detail = Format(" %s selected=%d", Quoted(item.Name()).c_str(), item.selected);
    return TRUE;
}

// Also decides which commands are served: an empty name makes Far3PanelControl refuse the command
// before Serve. A new command needs a case both here and in Serve, or Serve's default would answer
// for it.
const char* CommandName(int command) {
    switch (command) {
    case far3::FCTL_CLOSEPANEL: return "FCTL_CLOSEPANEL";
    case far3::FCTL_GETPANELINFO: return "FCTL_GETPANELINFO";
    case far3::FCTL_UPDATEPANEL: return "FCTL_UPDATEPANEL";
    case far3::FCTL_REDRAWPANEL: return "FCTL_REDRAWPANEL";
    case far3::FCTL_GETPANELITEM: return "FCTL_GETPANELITEM";
    case far3::FCTL_GETSELECTEDPANELITEM: return "FCTL_GETSELECTEDPANELITEM";
    case far3::FCTL_GETCURRENTPANELITEM: return "FCTL_GETCURRENTPANELITEM";
    case far3::FCTL_GETPANELDIRECTORY: return "FCTL_GETPANELDIRECTORY";
    case far3::FCTL_BEGINSELECTION: return "FCTL_BEGINSELECTION";
    case far3::FCTL_SETSELECTION: return "FCTL_SETSELECTION";
    case far3::FCTL_CLEARSELECTION: return "FCTL_CLEARSELECTION";
    case far3::FCTL_ENDSELECTION: return "FCTL_ENDSELECTION";
    default: return "";
    }
}

intptr_t Serve(const Target& target, int command, intptr_t param1, void* param2, std::string& detail) {
    switch (command) {
    case far3::FCTL_GETPANELINFO: return GetPanelInfo(target, (far3::PanelInfo*)param2, detail);
    case far3::FCTL_GETPANELITEM: {
        // A negative param1 becomes a huge index and fails the range test.
        size_t index = (size_t)param1;
        return GetItem(index < target.items->size() ? &(*target.items)[index] : nullptr,
                       (far3::FarGetPluginPanelItem*)param2, detail);
    }
    case far3::FCTL_GETSELECTEDPANELITEM: {
        // param1 counts within the selection, not the panel. With items 2 and 5 marked, 1 means
        // item 5; with none marked, 0 means the current item.
        std::vector<const HostItem*> chosen = Selection(target);
        return GetItem((size_t)param1 < chosen.size() ? chosen[param1] : nullptr, (far3::FarGetPluginPanelItem*)param2,
                       detail);
    }
    case far3::FCTL_GETCURRENTPANELITEM:
        return GetItem(target.current < target.items->size() ? &(*target.items)[target.current] : nullptr,
                       (far3::FarGetPluginPanelItem*)param2, detail);
    case far3::FCTL_GETPANELDIRECTORY:
        // Here param1 is the size of the buffer in bytes, not an index.
        return GetDirectory(target, (size_t)param1, (far3::FarPanelDirectory*)param2, detail);
    case far3::FCTL_UPDATEPANEL: return Update(target, param1 != 0, detail);
    case far3::FCTL_REDRAWPANEL: return Redraw(target, (const far3::PanelRedrawInfo*)param2, detail);
    case far3::FCTL_CLOSEPANEL:
        // FAR closes the panel once the plugin's call has returned.
        if (!target.plugin) return FALSE;
        // Both flags are set: closeRequested is the one a refused refresh sets too, while
        // closeAsked makes a later FCTL_UPDATEPANEL in the same call leave a warning.
        target.plugin->closeRequested = target.plugin->closeAsked = true;
        if (param2) detail = " folder=" + Quoted(Narrow((const wchar_t*)param2));
        return TRUE;
    // param2 is not a pointer to anything here; any non-null value marks the item.
    case far3::FCTL_SETSELECTION: return Select(target, (size_t)param1, param2 != nullptr, detail);
    case far3::FCTL_CLEARSELECTION: return Select(target, (size_t)param1, false, detail);
    default: return target.plugin ? TRUE : FALSE;  // the selection's brackets
    }
}

}  // namespace

// Resolves the handle, refuses what is not served, then records the call before and its result
// after Serve. The refusals return 0 without reaching Serve.
intptr_t WINAPI Far3PanelControl(HANDLE handle, far3::FILE_CONTROL_COMMANDS command, intptr_t param1, void* param2) {
    Target target;
    if (!Resolve(handle, target)) {
        Record.Event(Format("CONTROL %d handle=%s -> 0 (not this plugin's handle)%s", (int)command,
                            HandleText(handle).c_str(), Host.ThreadNote().c_str()));
        return 0;
    }
    const char* name = CommandName(command);
    bool selection = command == far3::FCTL_BEGINSELECTION || command == far3::FCTL_SETSELECTION ||
                     command == far3::FCTL_CLEARSELECTION || command == far3::FCTL_ENDSELECTION;
    // Marks can be changed only on a plugin panel, so the selection commands on a file panel are
    // refused like an unknown command.
    if (!*name || (selection && !target.plugin)) {
        Record.Shown(Format("UNSUPPORTED CONTROL command %d handle=%s -> 0%s", (int)command, target.name.c_str(),
                            Host.ThreadNote().c_str()));
        return 0;
    }
    // Logged before a refresh, whose own events then follow it.
    Record.Event(Format("CONTROL %s handle=%s param1=%d param2=%s%s", name, target.name.c_str(), (int)param1,
                        param2 ? "set" : "null", Host.ThreadNote().c_str()));
    std::string detail;
    intptr_t result = Serve(target, command, param1, param2, detail);
    Record.Event(Format("CONTROL %s -> %d%s", name, (int)result, detail.c_str()));
    return result;
}
