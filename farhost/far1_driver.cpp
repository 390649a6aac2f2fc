// The FAR 1.70 host's calls: every export by its plain name, the
// 372-byte PluginStartupInfo, keys offered twice, items with embedded
// find data.
#include <windows.h>
#include <string.h>

#include "farhost/host_state.h"
#include "farhost/plugin_call.h"
#include "farhost/plugin_driver.h"
#include "farhost/scenario_player.h"
#include "farhost/services.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"

namespace {

// The host compares major and minor first, the build only when they are equal.
bool VersionTooNew(DWORD wanted) {
    // The low word holds major and minor, the high word the build, so comparing whole DWORDs would
    // rank the build first. 0x00000200 is a smaller number than 0x08040146, yet its low word
    // 0x0200 is above 0x0146 and it counts as newer.
    if (LOWORD(wanted) != LOWORD(Host.farVersion)) return LOWORD(wanted) > LOWORD(Host.farVersion);
    return HIWORD(wanted) > HIWORD(Host.farVersion);
}

std::string TextList(const char* const* texts, int count) {
    std::string list;
    // A null array gives "[]" whatever the count says.
    for (int i = 0; texts && i < count; ++i) list += (i ? ", " : "") + Quoted(texts[i]);
    return "[" + list + "]";
}

// A std::string must not be built from a null pointer, and plugins may leave their text members
// null.
std::string Text(const char* text) { return text ? text : ""; }

// The entry for the parent folder, which ReadPanel puts in front when the plugin asks for it with
// OPIF_ADDDOTS.
HostItem DotsItem() {
    HostItem dots;
    strcpy(dots.item.FindData.cFileName, "..");
    dots.item.FindData.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    return dots;
}

// Makes a copy that can outlive the plugin's array: the texts move into the HostItem's own
// strings, and the pointers into plugin memory are cleared. UserData stays as the bare value it
// was.
HostItem FromPlugin(const PluginPanelItem& item) {
    HostItem copy;
    copy.item = item;
    // The names come from the plugin and may fill their arrays without a terminator; the last byte
    // is forced to 0 so that later string calls stop there.
    copy.item.FindData.cFileName[sizeof copy.item.FindData.cFileName - 1] = 0;
    copy.item.FindData.cAlternateFileName[sizeof copy.item.FindData.cAlternateFileName - 1] = 0;
    // Selection is kept in copy.selected alone. The flag is taken out of Flags below, so the two
    // cannot come to disagree.
    copy.selected = (item.Flags & PPIF_SELECTED) != 0;  // a plugin may hand items over selected
    copy.item.Flags &= ~PPIF_SELECTED;
    // Remembers whether there was a pointer at all, since an empty text and a null one look the
    // same in the copied string.
    copy.hasDescription = item.Description != nullptr;
    copy.hasOwner = item.Owner != nullptr;
    if (item.Description) copy.description = item.Description;
    if (item.Owner) copy.owner = item.Owner;
    // These would dangle once FreeFindData has run.
    copy.item.Description = copy.item.Owner = nullptr;
    copy.item.CustomColumnData = nullptr;  // custom columns are not modelled
    copy.item.CustomColumnNumber = 0;
    return copy;
}

int OpMode(const Action& action) { return static_cast<int>(action.opMode); }

// Keeps no data of its own; the module, its exports and the open panels are reached through Host.
// Each call of an export stands in a block of its own, so that the PluginCall object ends with the
// call and the recording and judging of the result happen after it.
class Far1Driver : public PluginDriver {
public:
    bool Load(const std::string& path, std::string& error) override { return Host.plugin.Load(path, error); }
    void Unload() override { Host.plugin.Unload(); }
    const std::string& Folder() const override { return Host.plugin.folder; }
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
    const PluginExports& Exports() const { return Host.plugin.exports; }
    void ReadOpenPluginInfo(PluginPanel& panel);
};

bool Far1Driver::Start() {
    // Asked before SetStartupInfo, so a plugin that wants a newer host is turned away without
    // having received any host tables. The export is optional, and without it no version is
    // checked.
    if (Exports().GetMinFarVersion) {
        DWORD wanted;
        {
            PluginCall call("GetMinFarVersion");
            wanted = (DWORD)Exports().GetMinFarVersion();
        }
        Record.Event(Format("GetMinFarVersion -> 0x%08lx", wanted));
        if (VersionTooNew(wanted)) {
            Record.Shown(Format("HOST ERROR the plugin requires FAR version 0x%08lx; this host is 0x%08lx", wanted,
                                Host.farVersion));
            return false;
        }
    }
    // Both tables live on this stack frame only, as in the real host: the plugin must copy them.
    unsigned char standardFunctions[FSF_SIZE] = {};
    *(int*)standardFunctions = FSF_SIZE;
    PluginStartupInfo info;
    FillStartupInfo(info, standardFunctions);
    {
        PluginCall call("SetStartupInfo");
        Exports().SetStartupInfo(&info);
    }
    // Overwritten while still in scope, right after the call: a plugin that kept a pointer instead
    // of a copy then does not go on reading values that happen to have survived on the stack.
    Scribble(&info, sizeof info);
    Scribble(standardFunctions, sizeof standardFunctions);
    Record.Shown(Format("SetStartupInfo size=%u module=%s number=%d rootkey=%s", (unsigned)sizeof info,
                        Quoted(Host.plugin.modulePath).c_str(), HOST_MODULE_NUMBER, Quoted(Host.rootKey).c_str()));
    // Follows SetStartupInfo because a plugin commonly needs the host's functions, for instance
    // its message texts, to fill in its menu strings.
    Info();
    return true;
}

void Far1Driver::Info() {
    // Zeroed, so members the plugin does not set read as null lists and zero counts, and a
    // forgotten StructSize shows up as 0 in the warning below.
    PluginInfo info = {};
    {
        PluginCall call("GetPluginInfo");
        Exports().GetPluginInfo(&info);
    }
    std::string hotkeys;
    // The numbers are optional: a null pointer leaves the list empty even when there are disk menu
    // strings.
    for (int i = 0; info.DiskMenuNumbers && i < info.DiskMenuStringsNumber; ++i)
        hotkeys += Format("%s%d", i ? "," : "", info.DiskMenuNumbers[i]);
    Record.Shown(Format("GetPluginInfo size=%d flags=0x%lx disks=%s hotkeys=[%s] plugins=%s config=%s prefix=%s",
                        info.StructSize, info.Flags,
                        TextList(info.DiskMenuStrings, info.DiskMenuStringsNumber).c_str(), hotkeys.c_str(),
                        TextList(info.PluginMenuStrings, info.PluginMenuStringsNumber).c_str(),
                        TextList(info.PluginConfigStrings, info.PluginConfigStringsNumber).c_str(),
                        Quoted(info.CommandPrefix).c_str()));
    // Only a warning; the plugin stays loaded, and what it returned has already been recorded.
    if (info.StructSize != sizeof(PluginInfo))
        Record.Shown(Format("HOST WARNING PluginInfo StructSize=%d, expected %u", info.StructSize,
                            (unsigned)sizeof(PluginInfo)));
}

// GO_ON covers two outcomes, which the caller tells apart by handle: non-null is a panel to add,
// null means the plugin opened none. A plain 0 from the plugin is a fault and ends in STOP_FAULT.
Outcome Far1Driver::Open(const Action& action, HANDLE& handle) {
    {
        PluginCall call("OpenPlugin");
        handle = Exports().OpenPlugin(action.number, action.item);
    }
    std::string callText = Format("OpenPlugin(%d, %d)", action.number, action.item);
    if (!handle) {
        Record.Shown(Format("%s -> 0 t=%lums FAULT: 0 is no handle (INVALID_HANDLE_VALUE means no panel)",
                            callText.c_str(), Record.Elapsed()));
        return STOP_FAULT;
    }
    if (handle == INVALID_HANDLE_VALUE) {
        Record.Shown(Format("%s -> INVALID_HANDLE_VALUE (no panel) t=%lums", callText.c_str(), Record.Elapsed()));
        // The plugin's "no panel" value becomes null here, which cannot be confused with a
        // returned 0, since that case has already left above.
        handle = nullptr;
        return GO_ON;
    }
    // Two panels with one handle cannot be told apart by it, so this is reported, but the panel is
    // still opened.
    if (PluginPanel* same = Host.PanelOf(handle))
        Record.Shown(Format("HOST WARNING OpenPlugin returned the handle of the open panel %d", same->number));
    // The new panel is not counted yet at this point, so its number is given as one more than the
    // panels opened so far: after two panels this line says panel 3.
    Record.Shown(Format("%s -> panel %d (handle %s) t=%lums", callText.c_str(), Host.panelsOpened + 1,
                        HandleText(handle).c_str(), Record.Elapsed()));
    return GO_ON;
}

// Only tells the plugin; the panel object is const here and its removal is left to the caller. The
// text in why is appended directly to the handle, so it has to bring its own leading blank.
void Far1Driver::Close(const PluginPanel& panel, const char* why) {
    {
        PluginCall call("ClosePlugin");
        Exports().ClosePlugin(panel.handle);
    }
    Record.Shown(Format("ClosePlugin panel=%d handle=%s%s", panel.number, HandleText(panel.handle).c_str(), why));
}

void Far1Driver::ReadOpenPluginInfo(PluginPanel& panel) {
    // The plugin owns the texts this structure points to, so whatever is needed later is copied
    // into the panel before returning.
    OpenPluginInfo info = {};
    {
        PluginCall call("GetOpenPluginInfo");
        Exports().GetOpenPluginInfo(panel.handle, &info);
    }
    if (info.StructSize != sizeof(OpenPluginInfo))
        Record.Event(Format("HOST WARNING GetOpenPluginInfo StructSize=%d, expected %u", info.StructSize,
                            (unsigned)sizeof(OpenPluginInfo)));
    panel.flags = info.Flags;
    panel.title = Text(info.PanelTitle);
    panel.format = Text(info.Format);
    panel.curDir = Text(info.CurDir);
    panel.startSortMode = info.StartSortMode;
    // Without InfoLines the range runs from null to null and the panel's lines become empty,
    // whatever InfoLinesNumber says. Otherwise the old lines are replaced by InfoLinesNumber new
    // ones.
    panel.info.assign(info.InfoLines, info.InfoLines + (info.InfoLines ? info.InfoLinesNumber : 0));
    Record.Event(Format("GetOpenPluginInfo panel=%d flags=0x%lx title=%s format=%s curdir=%s infolines=%d sort=%d",
                        panel.number, panel.flags, Quoted(panel.title).c_str(), Quoted(panel.format).c_str(),
                        Quoted(panel.curDir).c_str(), info.InfoLinesNumber, panel.startSortMode));
}

// Appends to fresh and does not clear it. On false fresh is untouched, but the panel's title,
// flags and folder have already been renewed.
bool Far1Driver::ReadPanel(PluginPanel& panel, std::vector<HostItem>& fresh) {
    // Has to come first: panel.flags, set by this call, decides below whether the dots item is
    // added.
    ReadOpenPluginInfo(panel);
    PluginPanelItem* array = nullptr;
    int count = 0;
    int found;
    {
        PluginCall call("GetFindData");
        found = Exports().GetFindData(panel.handle, &array, &count, 0);
    }
    Record.Event(Format("GetFindData panel=%d -> %d items=%d", panel.number, found, count));
    // When the plugin refuses, there is no list to give back, so FreeFindData is not called.
    if (!found) return false;
    // Two counts are kept on purpose: usable limits what is read here, while the unchanged count
    // goes back to FreeFindData, so the plugin gets exactly the pair it handed out.
    int usable = count;
    if (count < 0 || (count > 0 && !array)) {
        Record.Shown(Format("FAULT GetFindData gave %d items at %p; taken as none", count, (void*)array));
        usable = 0;
    }
    if (panel.flags & OPIF_ADDDOTS) fresh.push_back(DotsItem());
    for (int i = 0; i < usable; ++i) {
        if (array[i].Flags & PPIF_USERDATA)
            Record.Event("HOST WARNING PPIF_USERDATA is not modelled; UserData is kept as a plain value");
        // Copied one by one before FreeFindData, after which the array may no longer be read.
        fresh.push_back(FromPlugin(array[i]));
    }
    {
        PluginCall call("FreeFindData");
        Exports().FreeFindData(panel.handle, array, count);
    }
    Record.Event(Format("FreeFindData panel=%d items=%d", panel.number, count));
    return true;
}

// Offered twice, as 1.70 build 2052 and later do: first with PKF_PREPROCESS
// in the key, then, unless that call took it, plainly.
void Far1Driver::Key(PluginPanel& panel, const KeyChord& key) {
    // Holds the answer of the first call and then of the second; non-zero means the plugin took
    // the key.
    int taken;
    {
        PluginCall call("ProcessKey");
        taken = Exports().ProcessKey(panel.handle, key.virtualKey | PKF_PREPROCESS, key.controlState);
    }
    Record.Shown(Format("ProcessKey panel=%d key=0x%x state=0x%x (%s, preprocess) -> %d t=%lums", panel.number,
                        key.virtualKey | PKF_PREPROCESS, key.controlState, key.name.c_str(), taken, Record.Elapsed()));
    // Besides a taken key, a panel already marked for closing ends the matter, so it is not
    // offered the key again.
    if (taken || panel.closeRequested) return;
    {
        PluginCall call("ProcessKey");
        taken = Exports().ProcessKey(panel.handle, key.virtualKey, key.controlState);
    }
    Record.Shown(Format("ProcessKey panel=%d key=0x%x state=0x%x (%s) -> %d t=%lums", panel.number, key.virtualKey,
                        key.controlState, key.name.c_str(), taken, Record.Elapsed()));
    // Reached only when both calls left the key alone.
    if (!taken) Record.Event("KEY " + key.name + " left to the host (its own action is not modelled)");
}

// Passes item 0, the first of the plugin's configuration entries, whatever other entries
// GetPluginInfo listed.
int Far1Driver::Configure() {
    int result;
    {
        PluginCall call("Configure");
        result = Exports().Configure(0);
    }
    Record.Shown(Format("Configure(0) -> %d t=%lums", result, Record.Elapsed()));
    return result;
}

Outcome Far1Driver::Get(PluginPanel& panel, ItemBatch& batch, const Action& action) {
    // FAR 3 takes any length; FAR 1.70 has its buffer.
    if (action.text.size() >= MAX_PATH) return ScriptError(action, "destination longer than the host's 260-byte buffer");
    // The host's writable 260-byte destination, with a guard behind it.
    struct {
        char path[MAX_PATH];
        unsigned char guard[16];
    } destination;
    memset(&destination, 0, sizeof destination);
    // Both members are character arrays, so the guard starts directly behind the path. A plugin
    // that writes 270 bytes into the path changes the first ten guard bytes.
    memset(destination.guard, 0xAB, sizeof destination.guard);
    strcpy(destination.path, action.text.c_str());
    // Listed before the call, while the array is still as the host built it; the plugin gets a
    // writable pointer to it.
    RecordOperationItems("GetFiles", batch.items);
    int result;
    {
        PluginCall call("GetFiles");
        result = Exports().GetFiles(panel.handle, batch.items.data(), (int)batch.items.size(), action.move,
                                    destination.path, OpMode(action));
    }
    Record.Shown(Format("GetFiles panel=%d items=%d move=%d opmode=0x%x dest=%s -> %d t=%lums", panel.number,
                        (int)batch.items.size(), action.move, OpMode(action), Quoted(action.text).c_str(), result,
                        Record.Elapsed()));
    // Looked at after the result has been recorded, so the transcript shows the call itself and
    // then the fault that stops the run.
    for (unsigned char byte : destination.guard) {
        if (byte == 0xAB) continue;
        Record.Shown("FAULT GetFiles wrote past the end of the 260-byte DestPath");
        return STOP_FAULT;
    }
    // The plugin may have filled the path to its last byte; without this the comparison and Quoted
    // would read on into the guard.
    destination.path[MAX_PATH - 1] = 0;
    // The plugin may hand back another path through the same buffer, so a change is noted and not
    // treated as a fault.
    if (action.text != destination.path) Record.Event("GetFiles changed DestPath to " + Quoted(destination.path));
    return GO_ON;
}

// As FindFirstFileA reports them, relative to the source folder, which
// the host makes current: the plugin takes the names relative to it.
std::string Far1Driver::LocalItems(const Action& action, ItemBatch& batch) {
    // Changes the current folder of the whole process and leaves it changed on return. PutFiles is
    // passed no source path, so the names in the batch can be found only while this folder is
    // current; this must run before Put.
    if (!SetCurrentDirectoryA(action.text.c_str())) return "no folder " + action.text;
    for (const std::string& pattern : action.names) {
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA(pattern.c_str(), &data);
        // Set only by an item that was added, so a pattern that matches nothing but "." and ".."
        // is reported as having no file.
        bool any = false;
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const char* name = data.cFileName;
                // Skips exactly "." and ".."; names such as ".git" are kept. The continue goes to
                // the FindNextFileA test, so the search moves on.
                if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
                HostItem item;
                memcpy(&item.item.FindData, &data, sizeof item.item.FindData);  // 318 of mingw's 320 bytes
                item.selected = true;
                batch.Add(item);
                any = true;
            } while (FindNextFileA(find, &data));
            FindClose(find);
        }
        // Leaves before the batch is sealed; items of earlier patterns are still in it, so a batch
        // is ready for use only after an empty return text.
        if (!any) return "no local file " + pattern;
    }
    batch.Seal();
    return "";
}

void Far1Driver::Put(PluginPanel& panel, ItemBatch& batch, const Action& action) {
    RecordOperationItems("PutFiles", batch.items);
    int result;
    {
        PluginCall call("PutFiles");
        // The source folder is not among the arguments; action.text only appears in the record,
        // and the plugin works from the current folder.
        result = Exports().PutFiles(panel.handle, batch.items.data(), (int)batch.items.size(), action.move,
                                    OpMode(action));
    }
    Record.Shown(Format("PutFiles panel=%d items=%d move=%d opmode=0x%x source=%s -> %d t=%lums", panel.number,
                        (int)batch.items.size(), action.move, OpMode(action), Quoted(action.text).c_str(), result,
                        Record.Elapsed()));
}

void Far1Driver::Delete(PluginPanel& panel, ItemBatch& batch, const Action& action) {
    RecordOperationItems("DeleteFiles", batch.items);
    int result;
    {
        PluginCall call("DeleteFiles");
        // A failed delete is not handled here: its result goes into the record and nowhere else.
        result = Exports().DeleteFiles(panel.handle, batch.items.data(), (int)batch.items.size(), OpMode(action));
    }
    Record.Shown(Format("DeleteFiles panel=%d items=%d opmode=0x%x -> %d t=%lums", panel.number,
                        (int)batch.items.size(), OpMode(action), result, Record.Elapsed()));
}

void Far1Driver::Exit() {
    {
        PluginCall call("ExitFAR");
        Exports().ExitFAR();
    }
    Record.Shown("ExitFAR");
    // An optional export, asked after ExitFAR so that blocks the plugin releases while exiting are
    // no longer counted.
    if (Exports().MpioLiveBlocks) {
        long blocks;
        {
            PluginCall call("MpioLiveBlocks");
            blocks = Exports().MpioLiveBlocks();
        }
        Record.Shown(Format("live blocks after exit: %ld", blocks));
    }
}

}  // namespace

std::unique_ptr<PluginDriver> MakeFar1Driver() { return std::unique_ptr<PluginDriver>(new Far1Driver()); }
