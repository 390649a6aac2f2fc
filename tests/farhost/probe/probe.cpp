// A tiny plugin that exercises the scripted host the way the real plugin
// will: every service in a simple form, progress boxes from a second thread
// while the host's thread waits, Esc polled from the console. What it sees
// it reports in buttonless "echo" boxes, which the host records.
#include <windows.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "far1/far_api.h"

namespace {

// SetStartupInfo fills this copy; until then no helper here may call a host service.
PluginStartupInfo Info;
// Allocate raises and Release lowers this count, so it is 0 once the host has handed back the
// panels and item arrays it was given.
long liveBlocks;

const int ENTRY_COUNT = 3;
const int PROGRESS_BOXES = 6;
const DWORD PROBE_FLAGS = 0x5;  // the plugin's own bits in the low word

struct ProbeEntry {
    char name[16];
    DWORD size;
    DWORD attributes;
};

// The panel handle is a pointer to this struct, and items carry the addresses of its entries as
// UserData, so it must stay in place until ClosePlugin.
struct ProbePanel {
    ProbeEntry entries[ENTRY_COUNT];
};

// Memory comes zeroed, and GetFindData relies on that for the item fields it does not set. Blocks
// must go back through Release, or the count stays up.
void* Allocate(size_t size) {
    void* block = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
    if (block) InterlockedIncrement(&liveBlocks);
    return block;
}

void Release(void* block) {
    if (block && HeapFree(GetProcessHeap(), 0, block)) InterlockedDecrement(&liveBlocks);
}

const char* Msg(int id) { return Info.GetMsg(Info.ModuleNumber, id); }

// With two items and no buttons the box needs no answer from the script. Text beyond 511
// characters is cut.
void Echo(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    const char* items[] = {"echo", text};
    Info.Message(Info.ModuleNumber, 0, nullptr, items, 2, 0);
}

// "ok" when UserData is the entry of that name in this panel.
const char* CheckUserData(ProbePanel* panel, const PluginPanelItem& item) {
    // The ".." item comes from the host and not from an entry, so it has no UserData and gives
    // "none".
    if (!item.UserData) return "none";
    // Addresses are compared cut to 32 bits, just as GetFindData stored them. A match under
    // another name gives "wrong", no match at all "bad".
    for (ProbeEntry& entry : panel->entries)
        if ((DWORD)(ULONG_PTR)&entry == item.UserData) return strcmp(entry.name, item.FindData.cFileName) ? "wrong" : "ok";
    return "bad";
}

bool Lists(const PanelInfo& info, const char* name) {
    for (int i = 0; i < info.ItemsNumber; ++i)
        if (!strcmp(info.PanelItems[i].FindData.cFileName, name)) return true;
    return false;
}

// As a download into the other panel's folder does: the file is made there;
// with refresh, the panels are refreshed and the other panel looked at again.
void MakeFileInOtherPanel(HANDLE handle, bool refresh) {
    PanelInfo other;
    Info.Control(handle, FCTL_GETANOTHERPANELINFO, &other);
    const char* name = refresh ? "made.txt" : "quiet.txt";
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\%s", other.CurDir, name);
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (!refresh) return;
    // The request goes to the active panel, and the non-null parameter asks to keep the selection.
    // The other panel is read again afterwards because the first answer was taken before the file
    // existed.
    Info.Control(INVALID_HANDLE_VALUE, FCTL_UPDATEPANEL, (void*)1);
    Info.Control(handle, FCTL_GETANOTHERPANELINFO, &other);
    Echo("made made.txt: other items=%d listed=%d", other.ItemsNumber, Lists(other, "made.txt"));
}

void MenuProbe() {
    FarMenuItem items[4] = {};
    strcpy(items[0].Text, "&First");
    items[0].Selected = 1;
    strcpy(items[1].Text, "Second");
    items[1].Checked = 1;
    items[2].Separator = 1;
    strcpy(items[3].Text, "Third");
    // The list ends with 0; each key has its control state in the high word.
    const int breakKeys[] = {VK_UP | (PKF_CONTROL << 16), VK_DOWN | (PKF_CONTROL << 16), 0};
    // This start value is no index into the break keys, so the echo shows it if the host leaves
    // the variable unset.
    int breakCode = 99;
    int line = Info.Menu(Info.ModuleNumber, -1, -1, 0, FMENU_WRAPMODE, Msg(2), "bottom", "Menu", breakKeys, &breakCode,
                         items, 4);
    Echo("menu %d break %d", line, breakCode);
}

void DialogProbe() {
    FarDialogItem items[7] = {};
    // Y2 is set to the top row, so a taller item has to get its own Y2 after this call, as the
    // frame does.
    auto set = [&](int i, int type, int x1, int y1, int x2, const char* data) {
        items[i].Type = type;
        items[i].X1 = x1;
        items[i].Y1 = y1;
        items[i].X2 = x2;
        items[i].Y2 = y1;
        strcpy(items[i].Data, data);
    };
    set(0, DI_DOUBLEBOX, 3, 1, 44, "Probe dialog");
    items[0].Y2 = 7;
    set(1, DI_TEXT, 5, 2, 0, "Name:");
    set(2, DI_EDIT, 5, 3, 42, "initial");
    items[2].Flags = DIF_HISTORY;
    items[2].History = "ProbeHistory";
    items[2].Focus = 1;
    set(3, DI_CHECKBOX, 5, 4, 0, "&Check me");
    set(4, DI_TEXT, -1, 5, 0, "");
    items[4].Flags = DIF_SEPARATOR;
    set(5, DI_BUTTON, 0, 6, 0, "&Ok");
    items[5].Flags = DIF_CENTERGROUP;
    items[5].DefaultButton = 1;
    set(6, DI_BUTTON, 0, 6, 0, "&Cancel");
    items[6].Flags = DIF_CENTERGROUP;
    int closed = Info.Dialog(Info.ModuleNumber, -1, -1, 48, 9, "Dialog", items, 7);
    // The host writes the edited text and the check mark back into the items, so they are read
    // after the call.
    Echo("dialog %d edit=%s check=%d", closed, items[2].Data, items[3].Selected);
}

void MessageProbes() {
    const char* question[] = {"Question", "Proceed?", "&Yes", "&No"};
    Echo("message %d", Info.Message(Info.ModuleNumber, 0, "Question", question, 4, 2));
    const char* warning[] = {"Warning", "Really?"};
    // The buttons come from the flag here, so the button count is 0 and both strings are text.
    Echo("mb %d", Info.Message(Info.ModuleNumber, FMSG_WARNING | FMSG_MB_OKCANCEL, nullptr, warning, 2, 0));
}

// The keys a scenario writes: Esc pressed, Esc released, A pressed. Other
// events (a terminal may deliver stray ones) are consumed and not counted.
struct ConsoleSeen {
    int escDown = 0, escUp = 0, keyA = 0;
};

void PollConsole(ConsoleSeen& seen) {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    INPUT_RECORD record;
    DWORD count;
    // Peeking first keeps the read from blocking on an empty input buffer.
    while (PeekConsoleInputA(input, &record, 1, &count) && count == 1) {
        ReadConsoleInputA(input, &record, 1, &count);
        if (record.EventType != KEY_EVENT) continue;
        const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
        if (key.wVirtualKeyCode == VK_ESCAPE) (key.bKeyDown ? seen.escDown : seen.escUp)++;
        if (key.wVirtualKeyCode == 'A' && key.bKeyDown) seen.keyA++;
    }
}

// Shared between the progress thread and GetFiles without a lock: GetFiles reads it only after the
// thread has ended.
struct CopyJob {
    int boxes;
    ConsoleSeen seen;
};

DWORD WINAPI ProgressThread(void* parameter) {
    CopyJob* job = (CopyJob*)parameter;
    // A press of Esc seen after a box ends the loop with that box as the last one counted; a
    // release alone does not.
    for (int box = 1; box <= PROGRESS_BOXES && !job->seen.escDown; ++box) {
        char line[32];
        snprintf(line, sizeof line, "box %d", box);
        const char* items[] = {"Copying", line};
        Info.Message(Info.ModuleNumber, 0, nullptr, items, 2, 0);
        job->boxes = box;
        // The pause comes before the poll, so a key written when this box appeared has time to
        // arrive.
        Sleep(30);
        PollConsole(job->seen);
    }
    return 0;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

void WINAPI SetStartupInfo(const PluginStartupInfo* info) { memcpy(&Info, info, sizeof Info); }

void WINAPI GetPluginInfo(PluginInfo* info) {
    // Static, because the host reads the arrays through these pointers after the call has
    // returned.
    static const char* disks[1];
    static int hotkeys[1] = {5};
    static const char* config[1];
    disks[0] = Msg(0);
    config[0] = Msg(1);
    info->StructSize = sizeof *info;
    info->DiskMenuStrings = disks;
    info->DiskMenuNumbers = hotkeys;
    info->DiskMenuStringsNumber = 1;
    info->PluginMenuStrings = disks;
    info->PluginMenuStringsNumber = 1;
    info->PluginConfigStrings = config;
    info->PluginConfigStringsNumber = 1;
}

// Only the disk menu opens a panel. The plugins menu runs the box probes in a fixed order, on
// which the queued answers of the scenarios depend, and then declines a panel.
HANDLE WINAPI OpenPlugin(int openFrom, int) {
    if (openFrom == OPEN_PLUGINSMENU) {
        MenuProbe();
        DialogProbe();
        MessageProbes();
        return INVALID_HANDLE_VALUE;
    }
    // Two ways to break the host's contract: no handle at all, and a crash.
    if (openFrom == OPEN_VIEWER) return nullptr;
    // volatile keeps the compiler from dropping the read through null, so that it really raises
    // the access violation.
    if (openFrom == OPEN_EDITOR) return (HANDLE)(ULONG_PTR)strlen(*(const char* volatile*)nullptr);
    if (openFrom != OPEN_DISKMENU) return INVALID_HANDLE_VALUE;
    ProbePanel* panel = (ProbePanel*)Allocate(sizeof(ProbePanel));
    static const char* const names[ENTRY_COUNT] = {"alpha.txt", "beta.dat", "gamma.bin"};
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        strcpy(panel->entries[i].name, names[i]);
        // Sizes are 100, 200 and 300, which add up to the 600 in the info lines.
        panel->entries[i].size = 100 * (i + 1);
        panel->entries[i].attributes = i == 1 ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_ARCHIVE;
    }
    return panel;
}

void WINAPI ClosePlugin(HANDLE panel) { Release(panel); }

void WINAPI GetOpenPluginInfo(HANDLE, OpenPluginInfo* info) {
    static InfoPanelLine lines[8];
    static const char* const texts[8][2] = {{"Probe", ""}, {"Name", "probe"}, {"Size", "600"}, {"Free", "0"},
                                            {"Card", ""},  {"Size", "0"},     {"Free", "0"},   {"Files", "3"}};
    for (int i = 0; i < 8; ++i) {
        strcpy(lines[i].Text, texts[i][0]);
        strcpy(lines[i].Data, texts[i][1]);
        lines[i].Separator = i == 0 || i == 4;
    }
    info->StructSize = sizeof *info;
    // OPIF_ADDDOTS makes the host put ".." first, so the panel shows 4 items for 3 entries.
    info->Flags = OPIF_ADDDOTS | OPIF_USEHIGHLIGHTING;
    info->CurDir = "";
    info->Format = "probe";
    info->PanelTitle = "Probe panel";
    info->InfoLines = lines;
    info->InfoLinesNumber = 8;
    info->StartSortMode = SM_UNSORTED;
}

int WINAPI GetFindData(HANDLE handle, PluginPanelItem** items, int* count, int) {
    ProbePanel* panel = (ProbePanel*)handle;
    // The array is a block of its own, given back in FreeFindData; the entries its UserData points
    // to belong to the panel and stay until ClosePlugin.
    PluginPanelItem* array = (PluginPanelItem*)Allocate(ENTRY_COUNT * sizeof(PluginPanelItem));
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        strcpy(array[i].FindData.cFileName, panel->entries[i].name);
        array[i].FindData.nFileSizeLow = panel->entries[i].size;
        array[i].FindData.dwFileAttributes = panel->entries[i].attributes;
        array[i].FindData.ftLastWriteTime.dwLowDateTime = 0xd53e8000;  // 2001-01-01
        array[i].FindData.ftLastWriteTime.dwHighDateTime = 0x01c07385;
        array[i].Flags = PROBE_FLAGS;
        array[i].UserData = (DWORD)(ULONG_PTR)&panel->entries[i];
    }
    *items = array;
    *count = ENTRY_COUNT;
    return TRUE;
}

void WINAPI FreeFindData(HANDLE, PluginPanelItem* items, int) { Release(items); }

void WINAPI ExitFAR() {}

// Key codes are compared whole, so a preprocessing offer, which has an extra bit set, matches
// nothing and returns FALSE.
int WINAPI ProcessKey(HANDLE handle, int key, unsigned int controlState) {
    ProbePanel* panel = (ProbePanel*)handle;
    if (key == 'R' && controlState == PKF_CONTROL) {
        Info.Control(INVALID_HANDLE_VALUE, FCTL_UPDATEPANEL, (void*)1);
        Info.Control(INVALID_HANDLE_VALUE, FCTL_REDRAWPANEL, nullptr);
        return TRUE;
    }
    if (key == VK_F7 && (controlState == 0 || controlState == PKF_SHIFT)) {
        MakeFileInOtherPanel(handle, controlState == 0);
        return TRUE;
    }
    // A close asked for, and a refresh after it that FAR would take for the close.
    if (key == 'W' && controlState == PKF_CONTROL) {
        Echo("close %d", Info.Control(handle, FCTL_CLOSEPLUGIN, nullptr));
        Info.Control(handle, FCTL_UPDATEPANEL, nullptr);
        return TRUE;
    }
    if (key != VK_F3 || controlState != 0) return FALSE;
    PanelInfo info;
    Info.Control(handle, FCTL_GETPANELINFO, &info);
    const PluginPanelItem& current = info.PanelItems[info.CurrentItem];
    int reallySelected = 0;
    // Counted apart from the list's length: 2/2 in the echo says that both listed items bear the
    // selection bit.
    for (int i = 0; i < info.SelectedItemsNumber; ++i) reallySelected += (info.SelectedItems[i].Flags & PPIF_SELECTED) != 0;
    Echo("panel items=%d current=%s userdata=%s selected=%d/%d first=%s/%s", info.ItemsNumber,
         current.FindData.cFileName, CheckUserData(panel, current), reallySelected, info.SelectedItemsNumber,
         info.PanelItems[0].FindData.cFileName, CheckUserData(panel, info.PanelItems[0]));
    PanelInfo other;
    Info.Control(handle, FCTL_GETANOTHERPANELINFO, &other);
    Echo("other curdir=%s items=%d current=%s", other.CurDir, other.ItemsNumber,
         other.PanelItems[other.CurrentItem].FindData.cFileName);
    // No panel has this handle, and the tests expect 0 for it.
    Echo("foreign handle %d", Info.Control((HANDLE)0x1234, FCTL_GETPANELINFO, &other));
    return TRUE;
}

int WINAPI GetFiles(HANDLE handle, PluginPanelItem* items, int count, int, char* destPath, int opMode) {
    ProbePanel* panel = (ProbePanel*)handle;
    // Progress first, so that the progress boxes are the operation's first boxes.
    CopyJob job = {};
    if (!(opMode & OPM_SILENT)) {
        HANDLE thread = CreateThread(nullptr, 0, ProgressThread, &job, 0, nullptr);
        // The thread writes to job on this stack frame, so the function must not go on before it
        // ends. The wait also holds up the host's calling thread while the boxes come from the
        // other one.
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        Echo("progress boxes=%d esc=%d/%d a=%d", job.boxes, job.seen.escDown, job.seen.escUp, job.seen.keyA);
    }
    for (int i = 0; i < count; ++i)
        Echo("get %s userdata=%s flags=0x%lx", items[i].FindData.cFileName, CheckUserData(panel, items[i]),
             items[i].Flags);
    Echo("dest %s", destPath);
    // A cancelled copy returns before a flag is touched, so the whole selection stays.
    if (job.seen.escDown) return -1;
    // A cleared bit tells the host that the item is done. Only the first is cleared, so of two
    // items the second stays selected.
    items[0].Flags &= ~PPIF_SELECTED;
    return 1;
}

int WINAPI PutFiles(HANDLE, PluginPanelItem* items, int count, int, int) {
    char folder[MAX_PATH];
    // Item names are relative to the source folder, which the host is expected to have made the
    // current directory.
    GetCurrentDirectoryA(sizeof folder, folder);
    Echo("put cwd=%s", folder);
    for (int i = 0; i < count; ++i) {
        Echo("put %s%s size=%lu flags=0x%lx", items[i].FindData.cFileName,
             items[i].FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? "\\" : "", items[i].FindData.nFileSizeLow,
             items[i].Flags);
        if (i < count - 1) items[i].Flags &= ~PPIF_SELECTED;
    }
    return 1;
}

int WINAPI DeleteFiles(HANDLE, PluginPanelItem* items, int count, int) {
    // The panel's entries stay as they are; the cleared bits merely report the items as done.
    for (int i = 0; i < count; ++i) items[i].Flags &= ~PPIF_SELECTED;
    Echo("delete %d", count);
    return TRUE;
}

int WINAPI Configure(int) {
    Echo("far 0x%08x confirmations 0x%03x", Info.AdvControl(Info.ModuleNumber, ACTL_GETFARVERSION, nullptr),
         Info.AdvControl(Info.ModuleNumber, ACTL_GETCONFIRMATIONS, nullptr));
    Msg(999);  // out of range: the host warns
    const char* items[] = {Msg(1), "Save?"};
    // Yes is button 0 and gives 1; No (1) and Esc (-1) give 0.
    return Info.Message(Info.ModuleNumber, FMSG_MB_YESNO, "Config", items, 2, 0) == 0;
}

long WINAPI MpioLiveBlocks() { return liveBlocks; }

}  // extern "C"
