#include "farhost/scenario_player.h"

#include <windows.h>
#include <string.h>
#include <dbt.h>

#include "farhost/host_state.h"
#include "farhost/named_events.h"
#include "farhost/pictures.h"
#include "farhost/plugin_call.h"
#include "farhost/services.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"

namespace {

// Overwrites a block the plugin was only lent, so that a plugin keeping a
// pointer to it fails at once.
void Scribble(void* block, size_t size) {
    volatile unsigned char* bytes = (volatile unsigned char*)block;
    for (size_t i = 0; i < size; ++i) bytes[i] = 0xCD;
}

// The host compares major and minor first, the build only when they are equal.
bool VersionTooNew(DWORD wanted) {
    if (LOWORD(wanted) != LOWORD(Host.farVersion)) return LOWORD(wanted) > LOWORD(Host.farVersion);
    return HIWORD(wanted) > HIWORD(Host.farVersion);
}

std::string TextList(const char* const* texts, int count) {
    std::string list;
    for (int i = 0; texts && i < count; ++i) list += (i ? ", " : "") + Quoted(texts[i]);
    return "[" + list + "]";
}

std::string Handle(HANDLE handle) { return Format("0x%08lx", (unsigned long)(ULONG_PTR)handle); }

void RecordPanel(const PluginPanel& panel) {
    Record.Event(Format("PANEL %d title=%s format=%s curdir=%s flags=0x%lx items=%d current=%d selected=%d",
                        panel.number, Quoted(panel.title).c_str(), Quoted(panel.format).c_str(),
                        Quoted(panel.curDir).c_str(), panel.flags, (int)panel.items.size(), panel.current,
                        panel.SelectedCount()));
    for (size_t i = 0; i < panel.items.size(); ++i) {
        const HostItem& item = panel.items[i];
        const FarFindData& data = item.item.FindData;
        Record.Event(Format("PITEM %d name=%s size=%lu attr=0x%lx flags=0x%lx userdata=0x%08lx selected=%d%s", (int)i,
                            Quoted(item.Name()).c_str(), data.nFileSizeLow, data.dwFileAttributes, item.item.Flags,
                            item.item.UserData, item.selected, (int)i == panel.current ? " current" : ""));
    }
    for (size_t i = 0; i < panel.info.size(); ++i) {
        const InfoPanelLine& line = panel.info[i];
        Record.Event(Format("INFOLINE %d text=%s data=%s separator=%d", (int)i,
                            Quoted(std::string(line.Text, strnlen(line.Text, sizeof line.Text))).c_str(),
                            Quoted(std::string(line.Data, strnlen(line.Data, sizeof line.Data))).c_str(),
                            line.Separator));
    }
    Record.Picture(PanelPicture(panel));
}

}  // namespace

Outcome ScriptError(const Action& action, const std::string& problem) {
    Record.Shown(Format("SCRIPT ERROR line %d: %s: %s", action.line, problem.c_str(), action.source.c_str()));
    return STOP_SCRIPT_ERROR;
}

void RefreshAfterOperation(PluginPanel* panel) {
    if (!panel->closeRequested && !panel->Refresh(true)) panel->closeRequested = true;
}

ExitCode ScenarioPlayer::Run(const std::vector<Action>& actions) {
    if (!Start()) return EXIT_HOST_ERROR;
    Outcome outcome = GO_ON;
    for (const Action& action : actions) {
        outcome = Play(action);
        if (outcome != GO_ON) break;
    }
    if (outcome == STOP_FAULT) {
        Record.Shown("FAULT the host unloads the plugin without ExitFAR");
        Host.plugin.Unload();
        return EXIT_PLUGIN_FAULT;
    }
    if (!finished) Finish();
    if (outcome == STOP_SCRIPT_ERROR || Host.scriptFailed) return EXIT_SCRIPT_ERROR;
    return EXIT_RAN;
}

bool ScenarioPlayer::Start() {
    const PluginExports& exports = Host.plugin.exports;
    if (exports.GetMinFarVersion) {
        DWORD wanted;
        {
            PluginCall call("GetMinFarVersion");
            wanted = (DWORD)exports.GetMinFarVersion();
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
        exports.SetStartupInfo(&info);
    }
    Scribble(&info, sizeof info);
    Scribble(standardFunctions, sizeof standardFunctions);
    Record.Shown(Format("SetStartupInfo size=%u module=%s number=%d rootkey=%s", (unsigned)sizeof info,
                        Quoted(Host.plugin.modulePath).c_str(), HOST_MODULE_NUMBER, Quoted(Host.rootKey).c_str()));
    Info();
    return true;
}

Outcome ScenarioPlayer::Play(const Action& action) {
    Record.Shown(Format("SCRIPT %d: %s", action.line, action.source.c_str()));
    Record.StartOperation();
    Host.otherPanel.Forget();
    if (!action.CallsPlugin()) {
        switch (action.kind) {
        case ACT_PANEL: {
            for (auto& panel : Host.panels)
                if (panel->number == action.number) Host.active = panel.get();
            if (!Host.active || Host.active->number != action.number)
                return ScriptError(action, Format("no open panel %d", action.number));
            return GO_ON;
        }
        case ACT_CURSOR: return PlayCursor(action);
        case ACT_SORT: return PlaySort(action);
        case ACT_SELECT: return PlaySelect(action, true);
        case ACT_UNSELECT: return PlaySelect(action, false);
        case ACT_OTHERDIR: return OtherDir(action);
        case ACT_ANSWER: Host.answers.Push(action.answer); return GO_ON;
        case ACT_TRIGGER: Host.progress.Arm(action.trigger); return GO_ON;
        case ACT_WAIT: return Wait(action);
        case ACT_SIGNAL:
            SignalNamedEvent(action.text);
            Record.Event("SIGNAL " + action.text);
            return GO_ON;
        case ACT_SLEEP: Sleep(action.number); return GO_ON;
        case ACT_DEVICECHANGE: SendDeviceChange(); return GO_ON;
        default: Record.Shown("NOTE " + action.text); return GO_ON;
        }
    }
    Host.progress.BeginOperation();
    Outcome outcome = PlayOperation(action);
    if (!Host.progress.EndOperation()) Host.scriptFailed = true;
    if (outcome == GO_ON) CloseRequestedPanels();
    return outcome;
}

Outcome ScenarioPlayer::PlayOperation(const Action& action) {
    switch (action.kind) {
    case ACT_OPEN: return Open(action);
    case ACT_INFO: return Info();
    case ACT_CONFIGURE: return Configure();
    case ACT_EXIT: Finish(); return GO_ON;
    default: break;
    }
    if (!Host.active) return ScriptError(action, "no panel is open");
    switch (action.kind) {
    case ACT_CLOSE: return Close();
    case ACT_LIST: return List();
    case ACT_KEY: return Key(action);
    case ACT_GET: return PlayGet(action);
    case ACT_PUT: return PlayPut(action);
    default: return PlayDelete(action);
    }
}

Outcome ScenarioPlayer::Open(const Action& action) {
    HANDLE handle;
    {
        PluginCall call("OpenPlugin");
        handle = Host.plugin.exports.OpenPlugin(action.number, action.item);
    }
    std::string callText = Format("OpenPlugin(%d, %d)", action.number, action.item);
    if (!handle) {
        Record.Shown(Format("%s -> 0 t=%lums FAULT: 0 is no handle (INVALID_HANDLE_VALUE means no panel)",
                            callText.c_str(), Record.Elapsed()));
        return STOP_FAULT;
    }
    if (handle == INVALID_HANDLE_VALUE) {
        Record.Shown(Format("%s -> INVALID_HANDLE_VALUE (no panel) t=%lums", callText.c_str(), Record.Elapsed()));
        return GO_ON;
    }
    if (PluginPanel* same = Host.PanelOf(handle))
        Record.Shown(Format("HOST WARNING OpenPlugin returned the handle of the open panel %d", same->number));
    std::unique_ptr<PluginPanel> panel(new PluginPanel());
    panel->number = ++Host.panelsOpened;
    panel->handle = handle;
    Host.active = panel.get();
    Host.panels.push_back(std::move(panel));
    Record.Shown(Format("%s -> panel %d (handle %s) t=%lums", callText.c_str(), Host.active->number,
                        Handle(handle).c_str(), Record.Elapsed()));
    if (!Host.active->Refresh(false)) Host.active->closeRequested = true;
    return GO_ON;
}

void ScenarioPlayer::ClosePanel(PluginPanel* panel, const char* why) {
    {
        PluginCall call("ClosePlugin");
        Host.plugin.exports.ClosePlugin(panel->handle);
    }
    Record.Shown(Format("ClosePlugin panel=%d handle=%s%s", panel->number, Handle(panel->handle).c_str(), why));
    for (auto it = Host.panels.begin(); it != Host.panels.end(); ++it) {
        if (it->get() != panel) continue;
        ScribbleItems(panel->infoItems);
        ScribbleItems(panel->infoSelected);
        Host.panels.erase(it);
        break;
    }
    if (Host.active == panel) Host.active = Host.panels.empty() ? nullptr : Host.panels.back().get();
}

void ScenarioPlayer::CloseRequestedPanels() {
    for (size_t i = 0; i < Host.panels.size();) {
        if (Host.panels[i]->closeRequested)
            ClosePanel(Host.panels[i].get(), Host.panels[i]->closeAsked ? " (the plugin asked to close it)"
                                                                         : " (GetFindData refused the listing)");
        else
            ++i;
    }
}

Outcome ScenarioPlayer::Close() {
    ClosePanel(Host.active, "");
    return GO_ON;
}

Outcome ScenarioPlayer::List() {
    if (!Host.active->Refresh(true)) {
        Host.active->closeRequested = true;
        return GO_ON;
    }
    RecordPanel(*Host.active);
    return GO_ON;
}

Outcome ScenarioPlayer::Info() {
    PluginInfo info = {};
    {
        PluginCall call("GetPluginInfo");
        Host.plugin.exports.GetPluginInfo(&info);
    }
    std::string hotkeys;
    for (int i = 0; info.DiskMenuNumbers && i < info.DiskMenuStringsNumber; ++i)
        hotkeys += Format("%s%d", i ? "," : "", info.DiskMenuNumbers[i]);
    Record.Shown(Format("GetPluginInfo size=%d flags=0x%lx disks=%s hotkeys=[%s] plugins=%s config=%s prefix=%s",
                        info.StructSize, info.Flags,
                        TextList(info.DiskMenuStrings, info.DiskMenuStringsNumber).c_str(), hotkeys.c_str(),
                        TextList(info.PluginMenuStrings, info.PluginMenuStringsNumber).c_str(),
                        TextList(info.PluginConfigStrings, info.PluginConfigStringsNumber).c_str(),
                        Quoted(info.CommandPrefix).c_str()));
    if (info.StructSize != sizeof(PluginInfo))
        Record.Shown(Format("HOST WARNING PluginInfo StructSize=%d, expected %u", info.StructSize,
                            (unsigned)sizeof(PluginInfo)));
    return GO_ON;
}

Outcome ScenarioPlayer::Configure() {
    int result;
    {
        PluginCall call("Configure");
        result = Host.plugin.exports.Configure(0);
    }
    Record.Shown(Format("Configure(0) -> %d t=%lums", result, Record.Elapsed()));
    // TRUE makes the host update its panels.
    if (result && Host.active) RefreshAfterOperation(Host.active);
    return GO_ON;
}

// Offered twice, as 1.70 build 2052 and later do: first with PKF_PREPROCESS
// in the key, then, unless that call took it, plainly.
Outcome ScenarioPlayer::Key(const Action& action) {
    PluginPanel* panel = Host.active;
    const KeyChord& key = action.key;
    int taken;
    {
        PluginCall call("ProcessKey");
        taken = Host.plugin.exports.ProcessKey(panel->handle, key.virtualKey | PKF_PREPROCESS, key.controlState);
    }
    Record.Shown(Format("ProcessKey panel=%d key=0x%x state=0x%x (%s, preprocess) -> %d t=%lums", panel->number,
                        key.virtualKey | PKF_PREPROCESS, key.controlState, key.name.c_str(), taken, Record.Elapsed()));
    if (taken || panel->closeRequested) return GO_ON;
    {
        PluginCall call("ProcessKey");
        taken = Host.plugin.exports.ProcessKey(panel->handle, key.virtualKey, key.controlState);
    }
    Record.Shown(Format("ProcessKey panel=%d key=0x%x state=0x%x (%s) -> %d t=%lums", panel->number, key.virtualKey,
                        key.controlState, key.name.c_str(), taken, Record.Elapsed()));
    if (!taken) Record.Event("KEY " + key.name + " left to the host (its own action is not modelled)");
    return GO_ON;
}

namespace {

BOOL CALLBACK SendToOwnWindow(HWND window, LPARAM sent) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId()) return TRUE;
    SendMessageA(window, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
    ++*reinterpret_cast<int*>(sent);
    return TRUE;
}

}  // namespace

// As Windows does when any device comes or goes (a memory stick, a mouse):
// every top-level window hears of it, whatever the device was.
void ScenarioPlayer::SendDeviceChange() {
    int sent = 0;
    EnumWindows(SendToOwnWindow, reinterpret_cast<LPARAM>(&sent));
    Record.Event(Format("DEVICECHANGE sent to %d window(s) of the host", sent));
}

Outcome ScenarioPlayer::Wait(const Action& action) {
    bool signalled = WaitNamedEvent(action.text, action.number);
    Record.Event(Format("WAIT %s -> %s t=%lums", action.text.c_str(), signalled ? "signalled" : "TIMED OUT",
                        Record.Elapsed()));
    return signalled ? GO_ON : ScriptError(action, Format("no signal within %d ms", action.number));
}

Outcome ScenarioPlayer::OtherDir(const Action& action) {
    DWORD attributes = GetFileAttributesA(action.text.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return ScriptError(action, "no folder " + action.text);
    std::string cursor = action.names.empty() ? "" : action.names[0];
    if (!cursor.empty() && GetFileAttributesA((action.text + "\\" + cursor).c_str()) == INVALID_FILE_ATTRIBUTES)
        return ScriptError(action, "no item " + cursor + " in " + action.text);
    Host.otherPanel.Show(action.text, cursor);
    Record.Event("OTHERDIR " + Quoted(action.text) + (cursor.empty() ? "" : " cursor=" + Quoted(cursor)));
    return GO_ON;
}

// At the end, as when the user quits: the open panels close, then ExitFAR.
void ScenarioPlayer::Finish() {
    finished = true;
    while (!Host.panels.empty()) ClosePanel(Host.panels.front().get(), " (at exit)");
    {
        PluginCall call("ExitFAR");
        Host.plugin.exports.ExitFAR();
    }
    Record.Shown("ExitFAR");
    if (Host.plugin.exports.MpioLiveBlocks) {
        long blocks;
        {
            PluginCall call("MpioLiveBlocks");
            blocks = Host.plugin.exports.MpioLiveBlocks();
        }
        Record.Shown(Format("live blocks after exit: %ld", blocks));
    }
    for (const Answer& answer : Host.answers.Leftover()) {
        Record.Shown("UNUSED ANSWER " + answer.source);
        Host.scriptFailed = true;
    }
    Host.progress.BeginOperation();  // triggers queued after the last operation
    if (!Host.progress.EndOperation()) Host.scriptFailed = true;
    Host.plugin.Unload();
    Record.Event("FreeLibrary");
}
