/*
 * Runs a parsed script against the loaded plugin and turns the result into the host's exit code.
 * Each action is recorded and then either handled by the host itself or played as an operation
 * that calls the plugin through Host.driver. An operation is bracketed by the progress watch, and
 * panels that have to go are only marked during it and closed once it is over. Panels, queued
 * answers and the failure flag live in the global Host, so a step can mark the run as failed
 * without ending it. However the script ends, short of a fault, the same closing sequence runs
 * exactly once.
 */
#include "farhost/scenario_player.h"

#include <windows.h>
#include <string.h>
#include <dbt.h>

#include "farhost/host_state.h"
#include "farhost/named_events.h"
#include "farhost/pictures.h"
#include "farhost/plugin_call.h"
#include "farhost/plugin_driver.h"
#include "farhost/progress.h"
#include "farhost/services.h"
#include "farhost/text_util.h"
#include "farhost/wide_text.h"
#include "farhost/transcript.h"

namespace {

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
        // Text and Data are fixed arrays that may be filled to the last byte without a terminator,
        // so strnlen bounds the read by the array's size.
        const InfoPanelLine& line = panel.info[i];
        Record.Event(Format("INFOLINE %d text=%s data=%s separator=%d", (int)i,
                            Quoted(std::string(line.Text, strnlen(line.Text, sizeof line.Text))).c_str(),
                            Quoted(std::string(line.Data, strnlen(line.Data, sizeof line.Data))).c_str(),
                            line.Separator));
    }
    Record.Picture(PanelPicture(panel));
}

}  // namespace

// Returning the outcome lets a caller record the problem and stop the run in one statement.
Outcome ScriptError(const Action& action, const std::string& problem) {
    Record.Shown(Format("SCRIPT ERROR line %d: %s: %s", action.line, problem.c_str(), action.source.c_str()));
    return STOP_SCRIPT_ERROR;
}

// A panel already marked for closing is not listed again. A refused listing only sets the mark;
// the panel object stays valid until CloseRequestedPanels runs at the end of the operation.
void RefreshAfterOperation(PluginPanel* panel) {
    if (!panel->closeRequested && !panel->Refresh(true)) panel->closeRequested = true;
}

// Plays the actions until one returns something other than GO_ON. A fault outranks a script error
// in the exit code, because it returns before the failure flag is looked at.
ExitCode ScenarioPlayer::Run(const std::vector<Action>& actions) {
    if (!Start()) return EXIT_HOST_ERROR;
    Outcome outcome = GO_ON;
    for (const Action& action : actions) {
        outcome = Play(action);
        if (outcome != GO_ON) break;
    }
    // After a fault no more exports are called: the open panels are not closed through the plugin,
    // and Finish is skipped.
    if (outcome == STOP_FAULT) {
        Record.Shown("FAULT the host unloads the plugin without ExitFAR");
        Host.driver->Unload();
        return EXIT_PLUGIN_FAULT;
    }
    // An exit action has already run Finish. Otherwise it runs here, also after a script error, so
    // the plugin still gets its closing calls.
    if (!finished) Finish();
    // Read after Finish, which may itself set scriptFailed for unused answers or triggers that did
    // not fire.
    if (outcome == STOP_SCRIPT_ERROR || Host.scriptFailed) return EXIT_SCRIPT_ERROR;
    return EXIT_RAN;
}

// The console title the host keeps while nothing runs.
static const wchar_t HostTitle[] = L"Far";

// The title set here is the one RecordLeftTitle compares with later, so it has to be in place
// before the plugin's first call.
bool ScenarioPlayer::Start() {
    SetConsoleTitleW(HostTitle);
    // What an earlier host on the same console left unread is not this run's.
    FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
    return Host.driver->Start();
}

// Console input that nobody read during the operation stays for the host.
void ScenarioPlayer::RecordPendingInput() {
    DWORD pending = 0;
    if (GetNumberOfConsoleInputEvents(GetStdHandle(STD_INPUT_HANDLE), &pending) && pending > 0)
        Record.Event(Format("CONSOLE INPUT pending %lu", pending));
}

// A title that the plugin left behind an operation is recorded; the host
// then shows its own again, so that each operation is judged alone.
void ScenarioPlayer::RecordLeftTitle() {
    wchar_t title[1024] = L"";
    // The buffer starts empty, so a failed call leaves an empty title to compare instead of
    // undefined text.
    GetConsoleTitleW(title, sizeof title / sizeof *title);
    if (lstrcmpW(title, HostTitle) == 0) return;
    Record.Event("TITLE left " + Quoted(Narrow(title)));
    SetConsoleTitleW(HostTitle);
}

// Records the script line first, so that whatever the action causes stands below it in the
// transcript. Actions that do not call the plugin return from the switch and leave the progress
// count and the armed triggers untouched for the next operation.
Outcome ScenarioPlayer::Play(const Action& action) {
    Record.Shown(Format("SCRIPT %d: %s", action.line, action.source.c_str()));
    Record.StartOperation();
    Host.otherPanel.Forget();
    if (!action.CallsPlugin()) {
        switch (action.kind) {
        case ACT_PANEL: {
            for (auto& panel : Host.panels)
                if (panel->number == action.number) Host.active = panel.get();
            // Host.active keeps its old value when no number matches, so it is compared once more.
            // With panel 2 active, "panel 5" leaves 2 in place and ends here as an error.
            if (!Host.active || Host.active->number != action.number)
                return ScriptError(action, Format("no open panel %d", action.number));
            return GO_ON;
        }
        case ACT_CURSOR: return PlayCursor(action);
        case ACT_SORT: return PlaySort(action);
        case ACT_SELECT: return PlaySelect(action, true);
        case ACT_UNSELECT: return PlaySelect(action, false);
        case ACT_OTHERDIR: return OtherDir(action);
        case ACT_OTHERSELECT: return OtherSelect(action);
        case ACT_OTHERPLUGIN: return OtherPlugin();
        // Answers and triggers are only queued here; they take effect during a later operation.
        case ACT_ANSWER: Host.answers.Push(action.answer); return GO_ON;
        case ACT_TRIGGER: Host.progress.Arm(action.trigger); return GO_ON;
        case ACT_WAIT: return Wait(action);
        case ACT_SIGNAL:
            SignalNamedEvent(action.text);
            Record.Event("SIGNAL " + action.text);
            return GO_ON;
        case ACT_SLEEP: Sleep(action.number); return GO_ON;
        case ACT_DEVICECHANGE: SendDeviceChange(); return GO_ON;
        case ACT_TYPE:
            // A key the user types while the host is busy: the host's own to read.
            if (!WriteConsoleKey(action.key, true)) return ScriptError(action, "no console to type into");
            // Records what follows the first blank of the line: "type Esc" is noted as "typed
            // Esc".
            Record.Event("CONSOLE INPUT typed " + action.source.substr(action.source.find(' ') + 1));
            return GO_ON;
        default: Record.Shown("NOTE " + action.text); return GO_ON;
        }
    }
    Host.progress.BeginOperation();
    Outcome outcome = PlayOperation(action);
    // Unfired triggers mark the run as failed but do not stop it; the remaining actions still
    // play.
    if (!Host.progress.EndOperation()) Host.scriptFailed = true;
    RecordLeftTitle();
    RecordPendingInput();
    // Closing waits until the operation has returned, since the code below it may still hold a
    // pointer to the panel. After an error or a fault it is skipped: Finish closes the panels or,
    // after a fault, nobody does.
    if (outcome == GO_ON) CloseRequestedPanels();
    return outcome;
}

// The first switch holds the operations that work without a panel. All the others use Host.active,
// so the null check stands between the two switches and the handlers need none of their own.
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
    HANDLE handle = nullptr;
    Outcome outcome = Host.driver->Open(action, handle);
    // A null handle with GO_ON means the plugin opened no panel, which is a valid answer and not
    // an error.
    if (outcome != GO_ON || !handle) return outcome;
    std::unique_ptr<PluginPanel> panel(new PluginPanel());
    // The counter counts panels opened, not panels open, so closing one does not free its number
    // for another.
    panel->number = ++Host.panelsOpened;
    panel->handle = handle;
    // Taken before the move, which empties the local pointer; the panel object itself stays at the
    // same address.
    Host.active = panel.get();
    Host.panels.push_back(std::move(panel));
    // A refused first listing leaves the panel in Host.panels, marked, so that it is closed
    // through the plugin like any other.
    if (!Host.active->Refresh(false)) Host.active->closeRequested = true;
    return GO_ON;
}

// Destroys the panel object: the caller's pointer is invalid afterwards. The order is items, the
// plugin's close call, the lent info blocks, then the object itself.
void ScenarioPlayer::ClosePanel(PluginPanel* panel, const char* why) {
    // The host drops the panel's items, and with them what they hold of the
    // plugin's, while the plugin's panel still exists.
    panel->items.clear();
    Host.driver->Close(*panel, why);
    for (auto it = Host.panels.begin(); it != Host.panels.end(); ++it) {
        if (it->get() != panel) continue;
        // Overwritten after the plugin's close call and before erase frees the panel that holds
        // these lists.
        ScribbleItems(panel->infoItems);
        ScribbleItems(panel->infoSelected);
        Host.panels.erase(it);
        break;
    }
    // Only the address is compared here, as the object is already gone. The panel last in the list
    // becomes active, or none when the list is empty.
    if (Host.active == panel) Host.active = Host.panels.empty() ? nullptr : Host.panels.back().get();
}

void ScenarioPlayer::CloseRequestedPanels() {
    // The index advances only past a panel that stays. When panel 1 of 0, 1 and 2 is closed, the
    // old panel 2 moves to index 1 and is examined next.
    for (size_t i = 0; i < Host.panels.size();) {
        if (Host.panels[i]->closeRequested)
            ClosePanel(Host.panels[i].get(), Host.panels[i]->closeAsked ? " (the plugin asked to close it)"
                                                                         : " (GetFindData refused the listing)");
        else
            ++i;
    }
}

Outcome ScenarioPlayer::Close() {
    // Passes an empty reason, since the script itself asked for the close.
    ClosePanel(Host.active, "");
    return GO_ON;
}

Outcome ScenarioPlayer::List() {
    if (!Host.active->Refresh(true)) {
        // A refusal is not a script error: the run goes on, and the panel is closed after this
        // operation.
        Host.active->closeRequested = true;
        return GO_ON;
    }
    RecordPanel(*Host.active);
    return GO_ON;
}

Outcome ScenarioPlayer::Info() {
    Host.driver->Info();
    return GO_ON;
}

Outcome ScenarioPlayer::Configure() {
    // A nonzero answer makes the host update its panels.
    if (Host.driver->Configure() && Host.active) RefreshAfterOperation(Host.active);
    return GO_ON;
}

Outcome ScenarioPlayer::Key(const Action& action) {
    // A key may lead to a request to close the panel; that is handled after the operation, in
    // Play.
    Host.driver->Key(*Host.active, action.key);
    return GO_ON;
}

namespace {

// EnumWindows walks the windows of all processes, so those of other processes are passed over. The
// LPARAM carries the address of the caller's counter, and returning TRUE keeps the enumeration
// going.
BOOL CALLBACK SendToOwnWindow(HWND window, LPARAM sent) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId()) return TRUE;
    // SendMessageA returns only when the window procedure has handled the message, so the
    // reactions are over before the count is recorded.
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

// A wait as a line of its own stops the script when it times out, whereas a wait fired as a
// trigger only marks the run as failed.
Outcome ScenarioPlayer::Wait(const Action& action) {
    bool signalled = WaitNamedEvent(action.text, action.number);
    Record.Event(Format("WAIT %s -> %s t=%lums", action.text.c_str(), signalled ? "signalled" : "TIMED OUT",
                        Record.Elapsed()));
    return signalled ? GO_ON : ScriptError(action, Format("no signal within %d ms", action.number));
}

Outcome ScenarioPlayer::OtherDir(const Action& action) {
    DWORD attributes = GetFileAttributesA(action.text.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set and would pass the directory test, so it is checked
    // first.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return ScriptError(action, "no folder " + action.text);
    // The cursor item is optional; when it is given it must exist in the folder, or the panel is
    // not switched.
    std::string cursor = action.names.empty() ? "" : action.names[0];
    if (!cursor.empty() && GetFileAttributesA((action.text + "\\" + cursor).c_str()) == INVALID_FILE_ATTRIBUTES)
        return ScriptError(action, "no item " + cursor + " in " + action.text);
    Host.otherPanel.Show(action.text, cursor);
    Record.Event("OTHERDIR " + Quoted(action.text) + (cursor.empty() ? "" : " cursor=" + Quoted(cursor)));
    return GO_ON;
}

Outcome ScenarioPlayer::OtherSelect(const Action& action) {
    std::string names;
    for (const std::string& name : action.names) {
        // Each name is checked before Select is called, so one missing item leaves the earlier
        // selection as it was.
        if (GetFileAttributesA((Host.otherPanel.Folder() + "\\" + name).c_str()) == INVALID_FILE_ATTRIBUTES)
            return ScriptError(action, "no item " + name + " in " + Host.otherPanel.Folder());
        names += " " + Quoted(name);
    }
    Host.otherPanel.Select(action.names);
    Record.Event("OTHERSELECT" + names);
    return GO_ON;
}

Outcome ScenarioPlayer::OtherPlugin() {
    Host.otherPanel.ShowPlugin();
    Record.Event("OTHERPLUGIN");
    return GO_ON;
}

// At the end, as when the user quits: the open panels close, then ExitFAR.
void ScenarioPlayer::Finish() {
    // Tells Run that the closing sequence is done, so that an exit action followed by more lines
    // does not lead to a second one.
    finished = true;
    while (!Host.panels.empty()) ClosePanel(Host.panels.front().get(), " (at exit)");
    Host.driver->Exit();
    // Checked after the panels are closed and the driver's Exit has run, so answers used up by
    // those calls are not reported.
    for (const Answer& answer : Host.answers.Leftover()) {
        Record.Shown("UNUSED ANSWER " + answer.source);
        Host.scriptFailed = true;
    }
    Host.progress.BeginOperation();  // triggers queued after the last operation
    if (!Host.progress.EndOperation()) Host.scriptFailed = true;
    // The DLL goes last, because closing the panels and Exit both call into it.
    Host.driver->Unload();
    Record.Event("FreeLibrary");
}
