/*
 * Fills the table of services a plugin calls back into, and holds the simple ones itself.
 * FillFar3StartupInfo points the entries at the message, menu, panel, dialog and settings services
 * defined elsewhere, at the GetMsg and screen functions here, or at stubs. A stub does no work
 * beyond passing its name to Unsupported, which records the call and answers 0. The plugin's
 * module path must be known before the table is filled, as the table points at it.
 */
#include "farhost/far3_services.h"

#include <mutex>

#include "farhost/far3_host.h"
#include "farhost/far3_settings.h"
#include "farhost/host_state.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"

namespace {

// Guards the first load of the language file: two threads asking for a message at once could
// otherwise both find it unloaded and both load it.
std::mutex languageLock;

// Loads the language file on first use and never returns null: a message that is not found becomes
// an empty text.
const wchar_t* WINAPI Far3GetMsg(const far3::UUID* pluginId, intptr_t msgId) {
    CheckPluginId("GetMsg", pluginId);
    {
        std::lock_guard<std::mutex> guard(languageLock);
        // Tested on each call, so as long as Loaded() stays false every GetMsg tries the load
        // again.
        if (!Host.language.Loaded()) Host.language.Load();
    }
    const wchar_t* text = Host.language.WideMessage((int)msgId);
    if (text) return text;
    // With no language file name there is nothing to name in a warning, so the empty text is
    // returned without one.
    if (!Host.language.FileName().empty())
        Record.Shown(Format("HOST WARNING GetMsg: message %d not found in %s (%d messages)%s", (int)msgId,
                            Host.language.FileName().c_str(), Host.language.Count(), Host.ThreadNote().c_str()));
    return L"";
}

// No screen is saved. The handle is merely non-null, so a plugin that tests it goes on, and the
// restore and free functions ignore it.
HANDLE WINAPI Far3SaveScreen(intptr_t, intptr_t, intptr_t, intptr_t) { return (HANDLE)1; }
void WINAPI Far3RestoreScreen(HANDLE) {}
void WINAPI Far3FreeScreen(HANDLE) {}

// Returns 0 so that a stub can record and answer in one statement; the void stubs drop the value.
intptr_t Unsupported(const char* service) {
    Record.Shown(Format("UNSUPPORTED service %s (answered 0)%s", service, Host.ThreadNote().c_str()));
    return 0;
}

// Services this host does not model: each is recorded and answers 0. Their
// parameters take the stack bytes of the real ones, which stdcall pops.
typedef unsigned long long Flags64;
intptr_t WINAPI StubGetDirList(const wchar_t*, void*, void*) { return Unsupported("GetDirList"); }
intptr_t WINAPI StubGetPluginDirList(const far3::UUID*, HANDLE, const wchar_t*, void*, void*) {
    return Unsupported("GetPluginDirList");
}
void WINAPI StubFreeDirList(void*, size_t) { Unsupported("FreeDirList"); }
void WINAPI StubFreePluginDirList(HANDLE, void*, size_t) { Unsupported("FreePluginDirList"); }
// Flags64 matters in a 32-bit build: it takes 8 stack bytes where a pointer or intptr_t takes 4. A
// narrower type would pop too little and leave the caller's stack off by 4.
intptr_t WINAPI StubViewer(const wchar_t*, const wchar_t*, intptr_t, intptr_t, intptr_t, intptr_t, Flags64, uintptr_t) {
    return Unsupported("Viewer");
}
intptr_t WINAPI StubEditor(const wchar_t*, const wchar_t*, intptr_t, intptr_t, intptr_t, intptr_t, Flags64, intptr_t,
                           intptr_t, uintptr_t) {
    return Unsupported("Editor");
}
void WINAPI StubText(intptr_t, intptr_t, const void*, const wchar_t*) { Unsupported("Text"); }
intptr_t WINAPI StubEditorControl(intptr_t, int, intptr_t, void*) { return Unsupported("EditorControl"); }
BOOL WINAPI StubShowHelp(const wchar_t*, const wchar_t*, Flags64) { return (BOOL)Unsupported("ShowHelp"); }
intptr_t WINAPI StubInputBox(const far3::UUID*, const far3::UUID*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                             wchar_t*, size_t, const wchar_t*, Flags64) {
    return Unsupported("InputBox");
}
BOOL WINAPI StubColorDialog(const far3::UUID*, Flags64, void*) { return (BOOL)Unsupported("ColorDialog"); }
intptr_t WINAPI StubViewerControl(intptr_t, int, intptr_t, void*) { return Unsupported("ViewerControl"); }
intptr_t WINAPI StubPluginsControl(HANDLE, int, intptr_t, void*) { return Unsupported("PluginsControl"); }
intptr_t WINAPI StubFileFilterControl(HANDLE, int, intptr_t, void*) { return Unsupported("FileFilterControl"); }
intptr_t WINAPI StubRegExpControl(HANDLE, int, intptr_t, void*) { return Unsupported("RegExpControl"); }
intptr_t WINAPI StubMacroControl(const far3::UUID*, int, intptr_t, void*) { return Unsupported("MacroControl"); }

}  // namespace

// Both structures belong to the caller. info keeps pointers to standardFunctions and to the module
// path, so these must outlive the plugin's use of the table.
void FillFar3StartupInfo(far3::PluginStartupInfo& info, far3::FarStandardFunctions& standardFunctions) {
    memset(&standardFunctions, 0, sizeof standardFunctions);
    standardFunctions.StructSize = sizeof standardFunctions;
    // Whatever is not assigned below stays null.
    memset(&info, 0, sizeof info);
    info.StructSize = sizeof info;
    // Points into the string that Far3Module::Load sets, so the plugin must be loaded first and
    // that string left unchanged afterwards.
    info.ModuleName = Far3.plugin.modulePath.c_str();
    info.Menu = Far3Menu;
    info.Message = Far3Message;
    info.GetMsg = Far3GetMsg;
    info.PanelControl = Far3PanelControl;
    info.SaveScreen = Far3SaveScreen;
    info.RestoreScreen = Far3RestoreScreen;
    // The cast to void* hides the signature from the compiler, so a mismatch in a stub's
    // parameters would show only when the plugin calls it.
    info.GetDirList = (void*)StubGetDirList;
    info.GetPluginDirList = (void*)StubGetPluginDirList;
    info.FreeDirList = (void*)StubFreeDirList;
    info.FreePluginDirList = (void*)StubFreePluginDirList;
    info.Viewer = (void*)StubViewer;
    info.Editor = (void*)StubEditor;
    info.Text = (void*)StubText;
    info.EditorControl = (void*)StubEditorControl;
    info.FSF = &standardFunctions;
    info.ShowHelp = StubShowHelp;
    info.AdvControl = Far3AdvControl;
    info.InputBox = StubInputBox;
    info.ColorDialog = (void*)StubColorDialog;
    info.DialogInit = Far3DialogInit;
    info.DialogRun = Far3DialogRun;
    info.DialogFree = Far3DialogFree;
    info.SendDlgMessage = Far3SendDlgMessage;
    info.DefDlgProc = Far3DefDlgProc;
    info.ViewerControl = (void*)StubViewerControl;
    info.PluginsControl = (void*)StubPluginsControl;
    info.FileFilterControl = (void*)StubFileFilterControl;
    info.RegExpControl = (void*)StubRegExpControl;
    info.MacroControl = (void*)StubMacroControl;
    info.SettingsControl = Far3SettingsControl;
    info.FreeScreen = Far3FreeScreen;
}
