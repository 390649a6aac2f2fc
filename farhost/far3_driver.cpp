// The FAR 3 host's calls: the W exports, each with its ...Info record;
// GetGlobalInfoW first, the plugin's GUID in every service, menu lines
// named by their GUIDs, keys as INPUT_RECORDs offered once, items with
// UTF-16 texts that the host keeps until it drops them.
#include <windows.h>
#include <string.h>

#include "farhost/far3_host.h"
#include "farhost/far3_items.h"
#include "farhost/far3_services.h"
#include "farhost/host_state.h"
#include "farhost/plugin_call.h"
#include "farhost/plugin_driver.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"
#include "farhost/wide_text.h"

namespace {

std::string VersionText(const far3::VersionInfo& version) {
    return Format("%lu.%lu.%lu.%lu", version.Major, version.Minor, version.Revision, version.Build);
}

bool Filled(const wchar_t* text) { return text && *text; }

// The menu's lines and their GUIDs, kept for OpenW and ConfigureW.
std::string MenuText(const far3::PluginMenuItem& menu, std::vector<far3::UUID>& guids) {
    // Cleared so that a second call replaces the list. Entry i of guids belongs to menu line i,
    // which is how Open finds a line; a missing Guids array therefore gives zero GUIDs rather than
    // fewer entries, while missing Strings leave the menu empty.
    guids.clear();
    std::string list;
    for (size_t i = 0; menu.Strings && i < menu.Count; ++i) {
        far3::UUID guid = menu.Guids ? menu.Guids[i] : far3::UUID();
        guids.push_back(guid);
        list += (i ? ", " : "") + Quoted(Narrow(menu.Strings[i])) + " " + GuidText(guid);
    }
    if (menu.Count && (!menu.Guids || !menu.Strings))
        Record.Shown("HOST WARNING a menu of GetPluginInfoW has a count but no GUIDs or no strings");
    return "[" + list + "]";
}

// An unknown value gives an empty name, and Open then prints the number instead.
const char* OpenFromName(int openFrom) {
    switch (openFrom) {
    case far3::OPEN_LEFTDISKMENU: return "OPEN_LEFTDISKMENU";
    case far3::OPEN_PLUGINSMENU: return "OPEN_PLUGINSMENU";
    case far3::OPEN_RIGHTDISKMENU: return "OPEN_RIGHTDISKMENU";
    default: return "";
    }
}

far3::OPERATION_MODES OpMode(const Action& action) {
    return action.opMode;
}

// The FAR 3 side of PluginDriver. It has no data of its own: module, GUIDs, taskbar and settings
// live in the global Far3. The calls to the plugin share a pattern: fill a record with its
// StructSize, call the export inside a PluginCall scope, then write the outcome to the transcript.
// Start has to succeed first, since it stores the plugin's GUID and the menu lines that Open and
// Configure use.
class Far3Driver : public PluginDriver {
public:
    bool Load(const std::string& path, std::string& error) override { return Far3.plugin.Load(path, error); }
    void Unload() override { Far3.plugin.Unload(); }
    const std::string& Folder() const override { return Far3.plugin.folder; }
    bool Start() override;
    void Info() override;
    Outcome Open(const Action& action, HANDLE& handle) override;
    void Close(const PluginPanel& panel, const char* why) override;
    bool ReadPanel(PluginPanel& panel, std::vector<HostItem>& fresh) override;
    void Key(PluginPanel& panel, const KeyChord& key) override;
    int Configure() override;
    Outcome Get(PluginPanel& panel, ItemBatch& batch, const Action& action) override;
    std::string LocalItems(const Action& action, ItemBatch& batch) override;
    void Put(PluginPanel& panel, ItemBatch& batch, const Action& action) override;
    void Delete(PluginPanel& panel, ItemBatch& batch, const Action& action) override;
    void Exit() override;

private:
    const Far3Exports& Exports() const { return Far3.plugin.exports; }
    bool ReadGlobalInfo();
    void ReadOpenPanelInfo(PluginPanel& panel);
};

// As FAR 3 checks a plugin before it takes it.
bool Far3Driver::ReadGlobalInfo() {
    // The record starts zeroed, so a field the plugin leaves alone shows up as a null text or a
    // zero GUID and is caught below. StructSize is preset, so only a plugin that writes 0 there
    // fails that test.
    far3::GlobalInfo info = {};
    info.StructSize = sizeof info;
    {
        PluginCall call("GetGlobalInfoW");
        Exports().GetGlobalInfoW(&info);
    }
    // Stored before SetStartupInfoW hands the plugin the services, because CheckPluginId compares
    // the GUIDs of service calls with it.
    Far3.pluginGuid = info.Guid;
    Record.Shown(Format("GetGlobalInfoW size=%u guid=%s version=%s min=%s title=%s description=%s author=%s",
                        (unsigned)info.StructSize, GuidText(info.Guid).c_str(), VersionText(info.Version).c_str(),
                        VersionText(info.MinFarVersion).c_str(), Quoted(Narrow(info.Title)).c_str(),
                        Quoted(Narrow(info.Description)).c_str(), Quoted(Narrow(info.Author)).c_str()));
    std::string refusal;
    if (!info.StructSize) refusal = "StructSize is 0";
    else if (!Filled(info.Title) || !Filled(info.Description) || !Filled(info.Author))
        refusal = "a title, description and author are required";
    else if (IsEqualGUID(info.Guid, far3::FarGuid)) refusal = "its GUID is all zeros";
    else if (!far3::CheckVersion(Far3.farVersion, info.MinFarVersion))
        refusal = "it requires FAR " + VersionText(info.MinFarVersion) + "; this host is " + VersionText(Far3.farVersion);
    if (refusal.empty()) return true;
    Record.Shown("HOST ERROR the plugin is refused: " + refusal);
    return false;
}

bool Far3Driver::Start() {
    if (!ReadGlobalInfo()) return false;
    // Both tables live on this stack frame only, as in the real host: the plugin must copy them.
    far3::FarStandardFunctions standardFunctions = {};
    far3::PluginStartupInfo info;
    FillFar3StartupInfo(info, standardFunctions);
    {
        PluginCall call("SetStartupInfoW");
        Exports().SetStartupInfoW(&info);
    }
    // Overwritten right after the call, so a plugin that kept a pointer instead of a copy reads
    // garbage from here on and not a table that happens to be intact. The transcript line below
    // uses sizeof because info.StructSize is gone too.
    Scribble(&info, sizeof info);
    Scribble(&standardFunctions, sizeof standardFunctions);
    Record.Shown(Format("SetStartupInfoW size=%u fsf=%u module=%s", (unsigned)sizeof info,
                        (unsigned)sizeof standardFunctions, Quoted(Narrow(Far3.plugin.modulePath)).c_str()));
    Info();
    return true;
}

void Far3Driver::Info() {
    far3::PluginInfo info = {};
    info.StructSize = sizeof info;
    {
        PluginCall call("GetPluginInfoW");
        Exports().GetPluginInfoW(&info);
    }
    std::string disks = MenuText(info.DiskMenu, Far3.diskGuids);
    std::string plugins = MenuText(info.PluginMenu, Far3.pluginGuids);
    std::string config = MenuText(info.PluginConfig, Far3.configGuids);
    Record.Shown(Format("GetPluginInfoW size=%u flags=0x%llx disks=%s plugins=%s config=%s prefix=%s",
                        (unsigned)info.StructSize, info.Flags, disks.c_str(), plugins.c_str(), config.c_str(),
                        Quoted(info.CommandPrefix ? Narrow(info.CommandPrefix).c_str() : nullptr).c_str()));
}

// "open disks" and "open plugins" choose a line of that menu by its index,
// which FAR 3 names by the line's GUID.
Outcome Far3Driver::Open(const Action& action, HANDLE& handle) {
    far3::OpenInfo info = {};
    info.StructSize = sizeof info;
    info.OpenFrom = (far3::OPENFROM)action.number;
    // Both disk menus share one list of lines. For another OpenFrom value lines stays null:
    // action.item is ignored and info.Guid remains null.
    const std::vector<far3::UUID>* lines = action.number == far3::OPEN_PLUGINSMENU ? &Far3.pluginGuids
                                     : action.number == far3::OPEN_LEFTDISKMENU || action.number == far3::OPEN_RIGHTDISKMENU
                                         ? &Far3.diskGuids
                                         : nullptr;
    std::string callText = Format("OpenW(%s", *OpenFromName(action.number) ? OpenFromName(action.number)
                                                                           : Format("%d", action.number).c_str());
    if (lines) {
        // The index is checked before the plugin is called: with two lines, 0 and 1 pass and 2 is
        // a script error, which leaves handle as the caller set it.
        if (action.item < 0 || action.item >= (int)lines->size())
            return ScriptError(action, Format("the menu has no line %d", action.item));
        info.Guid = &(*lines)[action.item];
        callText += Format(", line %d %s", action.item, GuidText(*info.Guid).c_str());
    }
    callText += ")";
    {
        PluginCall call("OpenW");
        handle = Exports().OpenW(&info);
    }
    if (!handle) {
        Record.Shown(Format("%s -> NULL (no panel) t=%lums", callText.c_str(), Record.Elapsed()));
        return GO_ON;
    }
    if (PluginPanel* same = Host.PanelOf(handle))
        Record.Shown(Format("HOST WARNING OpenW returned the handle of the open panel %d", same->number));
    // Open itself does not count the panel, so the number is printed as the present count plus
    // one: with two opened so far it says panel 3.
    Record.Shown(Format("%s -> panel %d (handle %s) t=%lums", callText.c_str(), Host.panelsOpened + 1,
                        HandleText(handle).c_str(), Record.Elapsed()));
    return GO_ON;
}

void Far3Driver::Close(const PluginPanel& panel, const char* why) {
    far3::ClosePanelInfo info = {sizeof info, panel.handle, nullptr};
    {
        PluginCall call("ClosePanelW");
        Exports().ClosePanelW(&info);
    }
    // The text in why is appended directly after the handle, so a non-empty one has to bring its
    // own leading space.
    Record.Shown(Format("ClosePanelW panel=%d handle=%s%s", panel.number, HandleText(panel.handle).c_str(), why));
}

void Far3Driver::ReadOpenPanelInfo(PluginPanel& panel) {
    far3::OpenPanelInfo info = {};
    info.StructSize = sizeof info;
    info.hPanel = panel.handle;
    {
        PluginCall call("GetOpenPanelInfoW");
        Exports().GetOpenPanelInfoW(&info);
    }
    // A changed StructSize is only reported; the fields are read all the same.
    if (info.StructSize != sizeof info)
        Record.Event(Format("HOST WARNING far3::OpenPanelInfo StructSize=%u, expected %u", (unsigned)info.StructSize,
                            (unsigned)sizeof info));
    // The panel keeps the low 32 bits of the flags, while the transcript prints the full value
    // from info. The texts are converted into the panel's own strings at once, so the panel does
    // not point at the plugin's memory afterwards.
    panel.flags = (DWORD)info.Flags;
    panel.title = Narrow(info.PanelTitle);
    panel.format = Narrow(info.Format);
    panel.curDir = Narrow(info.CurDir);
    panel.startSortMode = info.StartSortMode;
    // Cleared so that reading a panel again replaces its lines instead of adding to them.
    panel.info.clear();
    for (size_t i = 0; info.InfoLines && i < info.InfoLinesNumber; ++i) {
        ::InfoPanelLine line = {};
        // The line starts zeroed and at most size minus one bytes are copied, so a long text is
        // cut but still ends in 0.
        strncpy(line.Text, Narrow(info.InfoLines[i].Text).c_str(), sizeof line.Text - 1);
        strncpy(line.Data, Narrow(info.InfoLines[i].Data).c_str(), sizeof line.Data - 1);
        line.Separator = (info.InfoLines[i].Flags & far3::IPLFLAGS_SEPARATOR) != 0;
        panel.info.push_back(line);
    }
    Record.Event(Format("GetOpenPanelInfoW panel=%d flags=0x%llx title=%s format=%s curdir=%s infolines=%u sort=%d",
                        panel.number, info.Flags, Quoted(panel.title).c_str(), Quoted(panel.format).c_str(),
                        Quoted(panel.curDir).c_str(), (unsigned)info.InfoLinesNumber, panel.startSortMode));
}

bool Far3Driver::ReadPanel(PluginPanel& panel, std::vector<HostItem>& fresh) {
    // This comes first because the flags it reads decide below whether a dots item is added.
    ReadOpenPanelInfo(panel);
    far3::GetFindDataInfo find = {};
    find.StructSize = sizeof find;
    find.hPanel = panel.handle;
    intptr_t found;
    {
        PluginCall call("GetFindDataW");
        found = Exports().GetFindDataW(&find);
    }
    Record.Event(Format("GetFindDataW panel=%d -> %d items=%u", panel.number, (int)found, (unsigned)find.ItemsNumber));
    // A zero result means there is no list: FreeFindDataW is not called and fresh stays as it was.
    if (!found) return false;
    size_t usable = find.ItemsNumber;
    if (usable && !find.PanelItem) {
        Record.Shown(Format("FAULT GetFindDataW gave %u items at NULL; taken as none", (unsigned)usable));
        usable = 0;
    }
    if (panel.flags & far3::OPIF_ADDDOTS) fresh.push_back(Far3DotsItem());
    // FromFar3Item copies the texts, so this has to come before FreeFindDataW lets the plugin drop
    // the array. User data is taken over as a pointer and stays in use until the item's WideItem
    // calls FreeData.
    for (size_t i = 0; i < usable; ++i) fresh.push_back(FromFar3Item(find.PanelItem[i], panel.handle));
    // The plugin gets back the exact pointer and count it gave, even where usable was set to 0.
    far3::FreeFindDataInfo release = {sizeof release, panel.handle, find.PanelItem, find.ItemsNumber, nullptr};
    {
        PluginCall call("FreeFindDataW");
        Exports().FreeFindDataW(&release);
    }
    Record.Event(Format("FreeFindDataW panel=%d items=%u", panel.number, (unsigned)find.ItemsNumber));
    return true;
}

void Far3Driver::Key(PluginPanel& panel, const KeyChord& key) {
    far3::ProcessPanelInputInfo info = {};
    info.StructSize = sizeof info;
    info.hPanel = panel.handle;
    KEY_EVENT_RECORD& event = info.Rec.Event.KeyEvent;
    info.Rec.EventType = KEY_EVENT;
    // The plugin is offered the key-down record only; no key-up follows.
    event.bKeyDown = TRUE;
    event.wRepeatCount = 1;
    event.wVirtualKeyCode = (WORD)key.virtualKey;
    event.wVirtualScanCode = (WORD)MapVirtualKeyW(key.virtualKey, 0);
    // The cast through unsigned char stops sign extension: a signed char holding 0xE9 would
    // otherwise become 0xFFE9 instead of 0x00E9.
    event.uChar.UnicodeChar = (unsigned char)key.character;
    event.dwControlKeyState = ConsoleControlKeyState(key);
    intptr_t taken;
    {
        PluginCall call("ProcessPanelInputW");
        taken = Exports().ProcessPanelInputW(&info);
    }
    Record.Shown(Format("ProcessPanelInputW panel=%d key=0x%x state=0x%lx (%s) -> %d t=%lums", panel.number,
                        key.virtualKey, event.dwControlKeyState, key.name.c_str(), (int)taken, Record.Elapsed()));
    if (!taken) Record.Event("KEY " + key.name + " left to the host (its own action is not modelled)");
}

int Far3Driver::Configure() {
    // ConfigureW is called for the first configuration line only; a plugin without one gets a null
    // Guid.
    far3::ConfigureInfo info = {sizeof info, Far3.configGuids.empty() ? nullptr : &Far3.configGuids[0], nullptr};
    intptr_t result;
    {
        PluginCall call("ConfigureW");
        result = Exports().ConfigureW(&info);
    }
    Record.Shown(Format("ConfigureW(%s) -> %d t=%lums", info.Guid ? GuidText(*info.Guid).c_str() : "NULL",
                        (int)result, Record.Elapsed()));
    return (int)result;
}

Outcome Far3Driver::Get(PluginPanel& panel, ItemBatch& batch, const Action& action) {
    // These records borrow their text pointers from the batch, and DestPath points into
    // destination, so both have to stay unchanged until the call is over.
    std::vector<far3::PluginPanelItem> items = Far3Items(batch);
    std::wstring destination = Widen(action.text);
    far3::GetFilesInfo info = {};
    info.StructSize = sizeof info;
    info.hPanel = panel.handle;
    info.PanelItem = items.data();
    info.ItemsNumber = items.size();
    info.Move = action.move;
    info.DestPath = destination.c_str();
    info.OpMode = OpMode(action);
    // Recorded before the call, so the list stands ahead of whatever the plugin's service calls
    // write during it.
    RecordOperationItems("GetFilesW", batch.items);
    intptr_t result;
    {
        PluginCall call("GetFilesW");
        result = Exports().GetFilesW(&info);
    }
    Record.Shown(Format("GetFilesW panel=%d items=%u move=%d opmode=0x%llx dest=%s -> %d t=%lums", panel.number,
                        (unsigned)items.size(), action.move, info.OpMode, Quoted(action.text).c_str(), (int)result,
                        Record.Elapsed()));
    // Pointers are compared, not texts: this notices a plugin that put its own string into
    // DestPath, even one with the same wording.
    if (info.DestPath != destination.c_str())
        Record.Event("GetFilesW changed DestPath to " + Quoted(Narrow(info.DestPath)));
    // The plugin may change PPIF_SELECTED on the items it was lent; those flags are carried back
    // whatever the result, and the script goes on after a failure too.
    ReadSelectionOf(items, batch);
    return GO_ON;
}

// As FindFirstFileW reports them. The host leaves the current folder as it
// is: the plugin has the source folder in far3::PutFilesInfo.SrcPath.
std::string Far3Driver::LocalItems(const Action& action, ItemBatch& batch) {
    // An empty return means success, anything else is the error text. Each pattern must find at
    // least one entry; if one does not, the batch is left unsealed with what earlier patterns
    // added.
    std::wstring folder = Widen(action.text);
    DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return "no folder " + action.text;
    for (const std::string& pattern : action.names) {
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW((folder + L"\\" + Widen(pattern)).c_str(), &data);
        bool any = false;
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = data.cFileName;
                // In a do-while, continue jumps to the condition, so FindNextFileW still moves on.
                // The dots entries do not set any, so a pattern that matches nothing else counts
                // as no match.
                if (name == L"." || name == L"..") continue;
                HostItem item = FromFindData(data);
                // Far3Item turns this into PPIF_SELECTED in the record that Put lends to the
                // plugin.
                item.selected = true;
                batch.Add(item);
                any = true;
            } while (FindNextFileW(find, &data));
            FindClose(find);
        }
        if (!any) return "no local file " + pattern;
    }
    batch.Seal();
    return "";
}

void Far3Driver::Put(PluginPanel& panel, ItemBatch& batch, const Action& action) {
    std::vector<far3::PluginPanelItem> items = Far3Items(batch);
    std::wstring source = Widen(action.text);
    far3::PutFilesInfo info = {};
    info.StructSize = sizeof info;
    info.hPanel = panel.handle;
    info.PanelItem = items.data();
    info.ItemsNumber = items.size();
    info.Move = action.move;
    // Names taken from cFileName in LocalItems have no folder, so the plugin needs SrcPath to find
    // the files. The source string has to live until the call returns.
    info.SrcPath = source.c_str();
    info.OpMode = OpMode(action);
    RecordOperationItems("PutFilesW", batch.items);
    intptr_t result;
    {
        PluginCall call("PutFilesW");
        result = Exports().PutFilesW(&info);
    }
    Record.Shown(Format("PutFilesW panel=%d items=%u move=%d opmode=0x%llx source=%s -> %d t=%lums", panel.number,
                        (unsigned)items.size(), action.move, info.OpMode, Quoted(action.text).c_str(), (int)result,
                        Record.Elapsed()));
    ReadSelectionOf(items, batch);
}

void Far3Driver::Delete(PluginPanel& panel, ItemBatch& batch, const Action& action) {
    std::vector<far3::PluginPanelItem> items = Far3Items(batch);
    far3::DeleteFilesInfo info = {sizeof info, panel.handle, items.data(), items.size(), OpMode(action), nullptr};
    RecordOperationItems("DeleteFilesW", batch.items);
    intptr_t result;
    {
        PluginCall call("DeleteFilesW");
        result = Exports().DeleteFilesW(&info);
    }
    Record.Shown(Format("DeleteFilesW panel=%d items=%u opmode=0x%llx -> %d t=%lums", panel.number,
                        (unsigned)items.size(), info.OpMode, (int)result, Record.Elapsed()));
    ReadSelectionOf(items, batch);
}

// After ExitFARW: the plugin's live blocks, the taskbar as it was left,
// and what the plugin keeps in its settings.
void Far3Driver::Exit() {
    far3::ExitInfo info = {sizeof info, nullptr};
    {
        PluginCall call("ExitFARW");
        Exports().ExitFARW(&info);
    }
    Record.Shown("ExitFARW");
    // An optional export, asked after ExitFARW so that blocks the plugin releases there are not
    // counted.
    if (Exports().MpioLiveBlocks) {
        long blocks;
        {
            PluginCall call("MpioLiveBlocks");
            blocks = Exports().MpioLiveBlocks();
        }
        Record.Shown(Format("live blocks after exit: %ld", blocks));
    }
    // Printed only if taskbarUsed is set, so an unused taskbar can be told from one that was put
    // back to no progress.
    if (Far3.taskbarUsed) Record.Shown(std::string("taskbar at exit: ") + TaskbarStateName(Far3.taskbarState));
    std::vector<std::string> settings = Far3.settings.Describe();
    Record.Event(Format("SETTINGS at exit: %u values", (unsigned)settings.size()));
    for (const std::string& line : settings) Record.Event("SETTING " + line);
}

}  // namespace

// A new driver object does not mean fresh state: it works on the same global Far3 as an earlier
// one.
std::unique_ptr<PluginDriver> MakeFar3Driver() { return std::unique_ptr<PluginDriver>(new Far3Driver()); }
