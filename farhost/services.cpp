/*
 * Fills the function table handed to a plugin and supplies its plainer entries: message lookup,
 * screen save and restore, and stubs for services that are not modelled. FillStartupInfo joins
 * these with the box, menu, dialog and control services declared in services.h. A call to a stub
 * leaves a line in the transcript and goes on with the answer 0, so the scenario is not stopped by
 * it. Path, registry root and messages all come from the shared Host.
 */
#include "farhost/services.h"

#include <string.h>

#include <mutex>

#include "farhost/host_state.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"

namespace {

// Covers the load-on-first-use test in HostGetMsg, so that two plugin threads asking for their
// first message together do not both start a load.
std::mutex languageLock;

// A wrong plugin number is only recorded; the lookup goes on. While Loaded() stays false, each
// call tries Load again. A message that is not found comes back as "" and not as null, so the
// plugin can use the result as a string, and it is recorded only when a language file has a name
// to report.
const char* WINAPI HostGetMsg(int pluginNumber, int msgId) {
    CheckPluginNumber("GetMsg", pluginNumber);
    {
        std::lock_guard<std::mutex> guard(languageLock);
        if (!Host.language.Loaded()) Host.language.Load();
    }
    const char* text = Host.language.Message(msgId);
    if (text) return text;
    // The real host offers Ok and Quit here; Quit would end it.
    if (!Host.language.FileName().empty())
        Record.Shown(Format("HOST WARNING GetMsg: message %d not found in %s (%d messages)%s", msgId,
                            Host.language.FileName().c_str(), Host.language.Count(), Host.ThreadNote().c_str()));
    return "";
}

// Nothing is saved: the handle is a constant, non-null so that a plugin testing it sees success,
// and HostRestoreScreen ignores it. It must never be dereferenced.
HANDLE WINAPI HostSaveScreen(int, int, int, int) { return (HANDLE)1; }
void WINAPI HostRestoreScreen(HANDLE) {}

// Returns the 0 itself so that a stub can log and answer in one statement; the void stubs drop it.
int Unsupported(const char* service) {
    Record.Shown(Format("UNSUPPORTED service %s (answered 0)%s", service, Host.ThreadNote().c_str()));
    return 0;
}

// Services this host does not model: each is recorded and answers 0 (a
// dialog: cancelled).
int WINAPI StubGetDirList(const char*, PluginPanelItem**, int*) { return Unsupported("GetDirList"); }
int WINAPI StubGetPluginDirList(int, HANDLE, const char*, PluginPanelItem**, int*) { return Unsupported("GetPluginDirList"); }
void WINAPI StubFreeDirList(const PluginPanelItem*) { Unsupported("FreeDirList"); }
int WINAPI StubViewer(const char*, const char*, int, int, int, int, DWORD) { return Unsupported("Viewer"); }
int WINAPI StubEditor(const char*, const char*, int, int, int, int, DWORD, int, int) { return Unsupported("Editor"); }
int WINAPI StubCmpName(const char*, const char*, int) { return Unsupported("CmpName"); }
int WINAPI StubCharTable(int, char*, int) { return Unsupported("CharTable"); }
void WINAPI StubText(int, int, int, const char*) { Unsupported("Text"); }
int WINAPI StubEditorControl(int, void*) { return Unsupported("EditorControl"); }
BOOL WINAPI StubShowHelp(const char*, const char*, DWORD) { return Unsupported("ShowHelp"); }
int WINAPI StubInputBox(const char*, const char*, const char*, const char*, char*, int, const char*, DWORD) {
    return Unsupported("InputBox");
}
long WINAPI StubSendDlgMessage(HANDLE, int, int, long) { return Unsupported("SendDlgMessage"); }
long WINAPI StubDefDlgProc(HANDLE, int, int, long) { return Unsupported("DefDlgProc"); }
int WINAPI StubViewerControl(int, void*) { return Unsupported("ViewerControl"); }

}  // namespace

// Host.plugin.modulePath and Host.rootKey must be set before this runs. The path is copied, but
// RootKey points into Host.rootKey, so that string must stay unchanged while the plugin may read
// it.
void FillStartupInfo(PluginStartupInfo& info, void* standardFunctions) {
    memset(&info, 0, sizeof info);
    info.StructSize = sizeof info;
    // strncpy adds no terminator when the path fills the count; the last byte, zeroed by the
    // memset above, ends the text, and a longer path is cut.
    strncpy(info.ModuleName, Host.plugin.modulePath.c_str(), sizeof info.ModuleName - 1);
    info.ModuleNumber = HOST_MODULE_NUMBER;
    info.RootKey = Host.rootKey.c_str();
    info.Menu = HostMenu;
    info.Dialog = HostDialog;
    info.Message = HostMessage;
    info.GetMsg = HostGetMsg;
    info.Control = HostControl;
    // The casts to void* switch off the compiler's signature check, so arguments and calling
    // convention of these entries must be matched by hand.
    info.SaveScreen = (void*)HostSaveScreen;
    info.RestoreScreen = (void*)HostRestoreScreen;
    info.GetDirList = (void*)StubGetDirList;
    info.GetPluginDirList = (void*)StubGetPluginDirList;
    info.FreeDirList = (void*)StubFreeDirList;
    info.Viewer = (void*)StubViewer;
    info.Editor = (void*)StubEditor;
    info.CmpName = (void*)StubCmpName;
    info.CharTable = (void*)StubCharTable;
    info.Text = (void*)StubText;
    info.EditorControl = (void*)StubEditorControl;
    // Only the pointer is stored; the caller keeps the table alive.
    info.FSF = standardFunctions;
    info.ShowHelp = (void*)StubShowHelp;
    info.AdvControl = HostAdvControl;
    info.InputBox = (void*)StubInputBox;
    info.DialogEx = HostDialogEx;
    info.SendDlgMessage = (void*)StubSendDlgMessage;
    info.DefDlgProc = (void*)StubDefDlgProc;
    info.ViewerControl = (void*)StubViewerControl;
}

void CheckPluginNumber(const char* service, int pluginNumber) {
    if (pluginNumber != HOST_MODULE_NUMBER)
        Record.Shown(Format("HOST WARNING %s called with plugin number %d, not this plugin's ModuleNumber %d",
                            service, pluginNumber, HOST_MODULE_NUMBER));
}

// The leading space lets the note follow a result directly: "no answer queued" becomes "
// UNANSWERED (no answer queued; answered Esc)".
std::string UnansweredNote(const std::string& why) { return " UNANSWERED (" + why + "; answered Esc)"; }
