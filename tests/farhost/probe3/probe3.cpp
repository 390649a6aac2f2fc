// A tiny FAR 3 plugin that exercises the scripted host's FAR 3 mode the way
// the real plugin will: the W exports, every service in a simple form,
// wide names beyond the OEM code page, UserData freed by the host, the
// taskbar progress from a second thread. What it sees it reports in
// buttonless "echo" boxes, which the host records.
#include <windows.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include "far3/far3_api.h"

using namespace far3;

namespace {

// Filled by SetStartupInfoW. The helpers and exports call the host through this copy, so that
// export has to run before Msg, Echo or a panel service is used.
PluginStartupInfo Info;
FarStandardFunctions Functions;
// Blocks handed out by Allocate and not yet given back to Release. MpioLiveBlocks exposes the
// number, so a block that the host or the probe fails to free shows as a count that stays up.
long liveBlocks;

// The five ids differ only in the last byte. PROBE_GUID goes with the calls as the plugin's own
// id, the next three mark the lines in the disk menu, the plugin menu and the configuration menu,
// and BOX_GUID is shared by every message, menu and dialog.
const UUID PROBE_GUID = {0x5c3a1f20, 0x8d41, 0x4e7b, {0x9a, 0x10, 0x3b, 0x62, 0x0f, 0x7e, 0x44, 0x01}};
const UUID DISK_GUID = {0x5c3a1f20, 0x8d41, 0x4e7b, {0x9a, 0x10, 0x3b, 0x62, 0x0f, 0x7e, 0x44, 0x02}};
const UUID MENU_GUID = {0x5c3a1f20, 0x8d41, 0x4e7b, {0x9a, 0x10, 0x3b, 0x62, 0x0f, 0x7e, 0x44, 0x03}};
const UUID CONFIG_GUID = {0x5c3a1f20, 0x8d41, 0x4e7b, {0x9a, 0x10, 0x3b, 0x62, 0x0f, 0x7e, 0x44, 0x04}};
const UUID BOX_GUID = {0x5c3a1f20, 0x8d41, 0x4e7b, {0x9a, 0x10, 0x3b, 0x62, 0x0f, 0x7e, 0x44, 0x05}};

const int ENTRY_COUNT = 3;
const int PROGRESS_BOXES = 6;
// GetFindDataW puts these bits on each item and GetFilesW echoes the flags it receives, so bits
// lost on the way through the host become visible.
const PLUGINPANELITEMFLAGS PROBE_FLAGS = 0x5;  // the plugin's own bits in the low word

// A name with letters of the OEM code page (é, ï) and one it lacks (the dash).
const wchar_t* const NAMES[ENTRY_COUNT] = {L"alpha.txt", L"Caf\u00e9 \u2013 na\u00efve.mp3", L"gamma.bin"};

// Its address is the panel handle: OpenW allocates it, the host passes it back as hPanel, and
// ClosePanelW releases it.
struct ProbePanel {
    int opened;
};

// A record of the interface with its StructSize set and the rest zero.
template <class Record>
Record Sized() {
    Record record = {};
    // The host tells the layout of a record by this size, so it has to be set before the record
    // goes into a call.
    record.StructSize = sizeof record;
    return record;
}

void* Allocate(size_t size) {
    // The zero fill matters: GetFindDataW sets only some fields of its items and relies on the
    // rest being zero.
    void* block = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
    // Interlocked, because the host may free blocks from a thread other than the one that
    // allocated them. A failed allocation is not counted.
    if (block) InterlockedIncrement(&liveBlocks);
    return block;
}

void Release(void* block) {
    // Null is accepted, which lets ShowPanels release the missing selected item without a test.
    // The count falls only when the heap really took the block back.
    if (block && HeapFree(GetProcessHeap(), 0, block)) InterlockedDecrement(&liveBlocks);
}

const wchar_t* Msg(int id) { return Info.GetMsg(&PROBE_GUID, id); }

void Echo(const wchar_t* format, ...) {
    wchar_t text[512];
    va_list args;
    va_start(args, format);
    // _vsnwprintf writes no terminator when the text fills the limit, so it gets 511 of the 512
    // characters and the last one is set by hand. Longer text is cut.
    _vsnwprintf(text, 511, format, args);
    text[511] = 0;
    va_end(args);
    // The first string is the title and the second the text. With no button flag and a button
    // count of 0, the box has no buttons and does not wait for an answer.
    const wchar_t* items[] = {L"echo", text};
    Info.Message(&PROBE_GUID, &BOX_GUID, FMSG_NONE, nullptr, items, 2, 0);
}

// UserData of an item: the index of its entry, in a block the host frees.
void WINAPI FreeUserData(void* data, const FarPanelItemFreeInfo*) { Release(data); }

// Says whether the UserData made by GetFindDataW came back whole: "none" without data, "bad" for
// an index outside 0 to 2 or another free callback, "wrong" when the index belongs to a different
// name than the item carries, and "ok" otherwise.
const wchar_t* CheckUserData(const PluginPanelItem& item) {
    if (!item.UserData.Data) return L"none";
    int index = *(int*)item.UserData.Data;
    // The range test has to come before NAMES is indexed below.
    if (index < 0 || index >= ENTRY_COUNT || item.UserData.FreeData != FreeUserData) return L"bad";
    return wcscmp(NAMES[index], item.FileName) ? L"wrong" : L"ok";
}

// Compares case and every character, so a name whose dash was replaced in a conversion to the OEM
// code page no longer matches and the boxes show exact=0.
bool Exact(const wchar_t* name) {
    for (const wchar_t* known : NAMES)
        if (name && !wcscmp(known, name)) return true;
    return false;
}

// FCTL_GET*PANELITEM as the manual says: the size first, then the item.
PluginPanelItem* FetchItem(HANDLE panel, FILE_CONTROL_COMMANDS command, intptr_t index) {
    // With no request record the call only answers the size needed. Zero means there is no such
    // item, and the caller gets null.
    size_t size = (size_t)Info.PanelControl(panel, command, index, nullptr);
    if (!size) return nullptr;
    PluginPanelItem* item = (PluginPanelItem*)Allocate(size);
    // The request carries the block and its size, and the second call fills it. The caller owns
    // the returned block and gives it back with Release.
    FarGetPluginPanelItem request = {sizeof request, size, item};
    Info.PanelControl(panel, command, index, &request);
    return item;
}

// Reports the probe's own panel first, then the passive one, then the answer for a made-up handle.
// The items have to stay allocated until Echo has formatted their names.
void ShowPanels(HANDLE handle) {
    PanelInfo info = Sized<PanelInfo>();
    Info.PanelControl(handle, FCTL_GETPANELINFO, 0, &info);
    PluginPanelItem* current = FetchItem(handle, FCTL_GETCURRENTPANELITEM, 0);
    PluginPanelItem* selected = FetchItem(handle, FCTL_GETSELECTEDPANELITEM, 0);
    // The plugin and owner values compare the host's answers with the handle it passed in and with
    // PROBE_GUID, so both print 1 when the panel is recognised as this plugin's.
    Echo(L"panel items=%u selected=%u current=%u plugin=%d owner=%d name=%ls exact=%d userdata=%ls first=%ls",
         (unsigned)info.ItemsNumber, (unsigned)info.SelectedItemsNumber, (unsigned)info.CurrentItem,
         info.PluginHandle == handle, IsEqualGUID(info.OwnerGuid, PROBE_GUID), current->FileName,
         Exact(current->FileName), CheckUserData(*current), selected ? selected->FileName : L"-");
    Release(current);
    Release(selected);
    PanelInfo other = Sized<PanelInfo>();
    Info.PanelControl(PANEL_PASSIVE, FCTL_GETPANELINFO, 0, &other);
    // Same two steps as FetchItem, except that the second call takes the size as its first
    // parameter and the block directly. StructSize has to be set before that call.
    size_t bytes = (size_t)Info.PanelControl(PANEL_PASSIVE, FCTL_GETPANELDIRECTORY, 0, nullptr);
    FarPanelDirectory* directory = (FarPanelDirectory*)Allocate(bytes);
    directory->StructSize = sizeof *directory;
    Info.PanelControl(PANEL_PASSIVE, FCTL_GETPANELDIRECTORY, bytes, directory);
    PluginPanelItem* otherCurrent = FetchItem(PANEL_PASSIVE, FCTL_GETCURRENTPANELITEM, 0);
    Echo(L"other dir=%ls items=%u current=%ls", directory->Name, (unsigned)other.ItemsNumber, otherCurrent->FileName);
    Release(directory);
    Release(otherCurrent);
    PanelInfo foreign = Sized<PanelInfo>();
    // 0x1234 is not a handle that OpenW returned, so the box shows how the host answers for a
    // panel it does not know.
    Echo(L"foreign handle %d", (int)Info.PanelControl((HANDLE)0x1234, FCTL_GETPANELINFO, 0, &foreign));
}

void MenuProbe() {
    // The hidden line and the separator still take up places in the array, so if the host counts
    // them, choosing "Third" reports 4 and not 2.
    FarMenuItem items[5] = {};
    items[0] = {MIF_SELECTED, L"&First", {}, 0, {}};
    items[1] = {MIF_CHECKED, L"Second", {}, 0, {}};
    items[2] = {MIF_HIDDEN, L"Hidden", {}, 0, {}};
    items[3] = {MIF_SEPARATOR, L"", {}, 0, {}};
    items[4] = {MIF_NONE, L"Third", {}, 0, {}};
    // The pair of zeros ends the list. The host reports which key closed the menu as an index into
    // it, so Ctrl+Down would be 1.
    const FarKey breakKeys[] = {{VK_UP, LEFT_CTRL_PRESSED}, {VK_DOWN, RIGHT_CTRL_PRESSED}, {0, 0}};
    // 99 is no valid index here, so if it is still printed, the host left the break code alone.
    intptr_t breakCode = 99;
    intptr_t line = Info.Menu(&PROBE_GUID, &BOX_GUID, -1, -1, 0, FMENU_WRAPMODE, Msg(2), L"bottom", L"Menu", breakKeys,
                              &breakCode, items, 5);
    Echo(L"menu %d break %d", (int)line, (int)breakCode);
}

void DialogProbe() {
    FarDialogItem items[7] = {};
    // Fills the fields common to all items and makes each one row high by copying y1 into Y2.
    // Flags, history and taller items are set after the call.
    auto set = [&](int i, FARDIALOGITEMTYPES type, int x1, int y1, int x2, const wchar_t* data) {
        items[i].Type = type;
        items[i].X1 = x1;
        items[i].Y1 = y1;
        items[i].X2 = x2;
        items[i].Y2 = y1;
        items[i].Data = data;
    };
    set(0, DI_DOUBLEBOX, 3, 1, 44, L"Probe dialog");
    // The box needs its own bottom row. With columns 3 to 44 and rows 1 to 7 in a dialog of 48 by
    // 9, it leaves three columns and one row free on each side.
    items[0].Y2 = 7;
    set(1, DI_TEXT, 5, 2, 0, L"Name:");
    set(2, DI_EDIT, 5, 3, 42, L"initial");
    items[2].Flags = DIF_HISTORY | DIF_FOCUS;
    items[2].History = L"ProbeHistory";
    set(3, DI_CHECKBOX, 5, 4, 0, L"&Check me");
    set(4, DI_TEXT, -1, 5, 0, L"");
    items[4].Flags = DIF_SEPARATOR;
    set(5, DI_BUTTON, 0, 6, 0, L"&Ok");
    items[5].Flags = DIF_CENTERGROUP | DIF_DEFAULTBUTTON;
    set(6, DI_BUTTON, 0, 6, 0, L"&Cancel");
    items[6].Flags = DIF_CENTERGROUP;
    HANDLE dialog = Info.DialogInit(&PROBE_GUID, &BOX_GUID, -1, -1, 48, 9, L"Dialog", items, 7, 0, FDLG_NONE, nullptr,
                                    nullptr);
    // Returns the index of the item that closed the dialog, so Ok gives 5 and Cancel 6. The dialog
    // still exists afterwards, which is why the edit text and the check box can be read before
    // DialogFree.
    intptr_t closed = Info.DialogRun(dialog);
    wchar_t edit[64] = {};
    // 63 of the 64 characters are offered, and the zeroed array keeps the last one as terminator.
    FarDialogItemData data = {sizeof data, 63, edit};
    Info.SendDlgMessage(dialog, DM_GETTEXT, 2, &data);
    const wchar_t* constant = (const wchar_t*)Info.SendDlgMessage(dialog, DM_GETCONSTTEXTPTR, 2, nullptr);
    int check = (int)Info.SendDlgMessage(dialog, DM_GETCHECK, 3, nullptr);
    int same = !wcscmp(edit, constant);  // the pointer is good until DialogFree
    Info.DialogFree(dialog);
    // items[2].Data is printed to show whether the caller's array still holds "initial" after the
    // user has edited the field, since results are to be fetched by messages.
    Echo(L"dialog %d edit=%ls check=%d same=%d untouched=%ls", (int)closed, edit, check, same, items[2].Data);
}

void MessageProbes() {
    const wchar_t* question[] = {L"Question", L"Proceed?", L"&Yes", L"&No"};
    // The last two of the four strings are the buttons, as the count of 2 says, and the ones
    // before them are the title and the text. Choosing Yes reports 0 and No reports 1.
    Echo(L"message %d", (int)Info.Message(&PROBE_GUID, &BOX_GUID, FMSG_NONE, L"Question", question, 4, 2));
    const wchar_t* warning[] = {L"Warning", L"Really?"};
    // Here the flag supplies the buttons, so the button count is 0 and both strings belong to the
    // title and the text.
    Echo(L"mb %d", (int)Info.Message(&PROBE_GUID, &BOX_GUID, FMSG_WARNING | FMSG_MB_OKCANCEL, nullptr, warning, 2, 0));
}

struct ConsoleSeen {
    int escDown = 0;
};

// Drains the console input and counts Esc presses. Other events are read and dropped, and a
// release of Esc is not counted.
void PollConsole(ConsoleSeen& seen) {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    INPUT_RECORD record;
    DWORD count;
    // Peeking first keeps the thread from blocking, because ReadConsoleInputW waits when the queue
    // is empty.
    while (PeekConsoleInputW(input, &record, 1, &count) && count == 1) {
        ReadConsoleInputW(input, &record, 1, &count);
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.wVirtualKeyCode == VK_ESCAPE &&
            record.Event.KeyEvent.bKeyDown)
            seen.escDown++;
    }
}

// Lives on the stack of GetFilesW. The worker writes it and GetFilesW reads it only after the
// thread has ended, so it needs no lock.
struct CopyJob {
    int boxes;
    ConsoleSeen seen;
};

// Progress boxes and the taskbar from another thread, as the device worker draws them.
DWORD WINAPI ProgressThread(void* parameter) {
    CopyJob* job = (CopyJob*)parameter;
    Info.AdvControl(&PROBE_GUID, ACTL_SETPROGRESSSTATE, TBPS_NORMAL, nullptr);
    // Esc is polled at the end of each round, so a press during box 2 ends the loop with boxes at
    // 2.
    for (int box = 1; box <= PROGRESS_BOXES && !job->seen.escDown; ++box) {
        wchar_t line[32];
        _snwprintf(line, 31, L"box %d", box);
        line[31] = 0;
        const wchar_t* items[] = {L"Copying", line};
        Info.Message(&PROBE_GUID, &BOX_GUID, FMSG_NONE, nullptr, items, 2, 0);
        // Progress is counted in boxes: the third box reports 3 of 6, half of the bar.
        ProgressValue value = {sizeof value, (unsigned long long)box, PROGRESS_BOXES};
        Info.AdvControl(&PROBE_GUID, ACTL_SETPROGRESSVALUE, 0, &value);
        job->boxes = box;
        Sleep(30);
        PollConsole(job->seen);
    }
    // Reached after Esc as well as after the last box, so the taskbar does not keep an old bar.
    Info.AdvControl(&PROBE_GUID, ACTL_SETPROGRESSSTATE, TBPS_NOPROGRESS, nullptr);
    return 0;
}

unsigned long long ReadNumber(HANDLE settings, size_t root, const wchar_t* name) {
    FarSettingsItem item = {sizeof item, root, name, FST_QWORD, {}};
    // A value that cannot be read counts as 0, the same as a stored 0. That lets the run counter
    // start without any setup.
    return Info.SettingsControl(settings, SCTL_GET, 0, &item) ? item.Number : 0;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

void WINAPI GetGlobalInfoW(GlobalInfo* info) {
    info->StructSize = sizeof *info;
    info->MinFarVersion = MAKEFARVERSION(3, 0, 0, 6727, VS_RELEASE);
    info->Version = MAKEFARVERSION(1, 2, 0, 3, VS_RELEASE);
    info->Guid = PROBE_GUID;
    info->Title = L"Probe3";
    info->Description = L"The scripted host's FAR 3 probe";
    info->Author = L"farhost";
}

void WINAPI SetStartupInfoW(const PluginStartupInfo* info) {
    Info = *info;
    // Copying Info leaves FSF pointing at the host's table, so the table is copied too and the
    // pointer moved to the copy. Both then stay good after this call returns.
    Functions = *info->FSF;
    Info.FSF = &Functions;
}

void WINAPI GetPluginInfoW(PluginInfo* info) {
    // Static, because the host reads these arrays after the function has returned. Msg needs Info,
    // so SetStartupInfoW has to come first.
    static const wchar_t* disks[1];
    static const wchar_t* menu[1];
    static const wchar_t* config[1];
    disks[0] = Msg(0);
    config[0] = Msg(1);
    menu[0] = Msg(2);
    info->StructSize = sizeof *info;
    info->DiskMenu = {&DISK_GUID, disks, 1};
    info->PluginMenu = {&MENU_GUID, menu, 1};
    info->PluginConfig = {&CONFIG_GUID, config, 1};
}

HANDLE WINAPI OpenW(const OpenInfo* info) {
    // From the plugin menu it runs the menu, dialog and message probes in turn and returns null,
    // so no panel opens.
    if (info->OpenFrom == OPEN_PLUGINSMENU) {
        Echo(L"menu line %ls", info->Guid && IsEqualGUID(*info->Guid, MENU_GUID) ? L"ok" : L"wrong");
        MenuProbe();
        DialogProbe();
        MessageProbes();
        return nullptr;
    }
    if (info->OpenFrom == OPEN_EDITOR) return (HANDLE)(ULONG_PTR)wcslen(*(const wchar_t* volatile*)nullptr);
    // A panel opens only from the left disk menu and only for this plugin's disk line.
    if (info->OpenFrom != OPEN_LEFTDISKMENU || !info->Guid || !IsEqualGUID(*info->Guid, DISK_GUID)) return nullptr;
    ProbePanel* panel = (ProbePanel*)Allocate(sizeof(ProbePanel));
    panel->opened = 1;
    return panel;
}

void WINAPI ClosePanelW(const ClosePanelInfo* info) { Release(info->hPanel); }

void WINAPI GetOpenPanelInfoW(OpenPanelInfo* info) {
    // Static, since the host uses the lines after the call. The text "3" is written out and has to
    // follow ENTRY_COUNT.
    static const InfoPanelLine lines[] = {
        {L"Probe", L"", IPLFLAGS_SEPARATOR}, {L"Name", L"Caf\u00e9 \u2013", IPLFLAGS_NONE}, {L"Files", L"3", IPLFLAGS_NONE}};
    info->StructSize = sizeof *info;
    // OPIF_ADDDOTS leaves the ".." item to the host, so GetFindDataW returns only the three
    // entries. With the unsorted mode below they keep the order of NAMES.
    info->Flags = OPIF_ADDDOTS | OPIF_SHOWPRESERVECASE;
    info->CurDir = L"";
    info->Format = L"probe3";
    info->PanelTitle = L"Probe panel";
    info->InfoLines = lines;
    info->InfoLinesNumber = 3;
    info->StartSortMode = SM_UNSORTED;
}

intptr_t WINAPI GetFindDataW(GetFindDataInfo* info) {
    // One listing takes four blocks: this array and an index for each of the three items.
    // FreeFindDataW releases only the array, and the host frees each index through FreeUserData.
    // The names are static and are not freed.
    PluginPanelItem* array = (PluginPanelItem*)Allocate(ENTRY_COUNT * sizeof(PluginPanelItem));
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        array[i].FileName = NAMES[i];
        // The sizes come out as 100, 200 and 300, and only the second item is hidden, so the items
        // can be told apart.
        array[i].FileSize = 100 * (i + 1);
        array[i].FileAttributes = i == 1 ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_ARCHIVE;
        array[i].LastWriteTime = {0xd53e8000, 0x01c07385};  // 2001-01-01
        array[i].Flags = PROBE_FLAGS;
        int* index = (int*)Allocate(sizeof(int));
        *index = i;
        array[i].UserData = {index, FreeUserData};
    }
    info->PanelItem = array;
    info->ItemsNumber = ENTRY_COUNT;
    return TRUE;
}

void WINAPI FreeFindDataW(const FreeFindDataInfo* info) { Release(info->PanelItem); }

intptr_t WINAPI ProcessPanelInputW(const ProcessPanelInputInfo* info) {
    if (info->Rec.EventType != KEY_EVENT) return FALSE;
    const KEY_EVENT_RECORD& key = info->Rec.Event.KeyEvent;
    // Both Ctrl keys and Shift stay in the mask, so the tests below for the left Ctrl alone turn
    // down Ctrl+Shift+R. Alt is masked out and has no effect.
    DWORD control = key.dwControlKeyState & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED | SHIFT_PRESSED);
    if (key.wVirtualKeyCode == 'R' && control == LEFT_CTRL_PRESSED) {
        Info.PanelControl(PANEL_ACTIVE, FCTL_UPDATEPANEL, 1, nullptr);
        Info.PanelControl(PANEL_ACTIVE, FCTL_REDRAWPANEL, 0, nullptr);
        return TRUE;
    }
    if (key.wVirtualKeyCode == 'W' && control == LEFT_CTRL_PRESSED) {
        // The panel is closed while the arguments are evaluated, so the box appears after the
        // close and nothing here uses hPanel again.
        Echo(L"close %d", (int)Info.PanelControl(info->hPanel, FCTL_CLOSEPANEL, 0, nullptr));
        return TRUE;
    }
    // Selects the last item as FAR 3 has it done: inside Begin and End, then a redraw.
    if (key.wVirtualKeyCode == VK_F7 && !control) {
        PanelInfo panel = Sized<PanelInfo>();
        Info.PanelControl(info->hPanel, FCTL_GETPANELINFO, 0, &panel);
        Info.PanelControl(info->hPanel, FCTL_BEGINSELECTION, 0, nullptr);
        // Indexes start at 0: with three entries and the host's ".." the count is 4 and the last
        // item is 3.
        Info.PanelControl(info->hPanel, FCTL_SETSELECTION, panel.ItemsNumber - 1, (void*)TRUE);
        Info.PanelControl(info->hPanel, FCTL_ENDSELECTION, 0, nullptr);
        Info.PanelControl(info->hPanel, FCTL_REDRAWPANEL, 0, nullptr);
        return TRUE;
    }
    if (key.wVirtualKeyCode != VK_F3 || control) return FALSE;
    ShowPanels(info->hPanel);
    return TRUE;
}

intptr_t WINAPI GetFilesW(GetFilesInfo* info) {
    CopyJob job = {};
    // A silent operation draws no progress. The job then stays zeroed, so the Esc test further
    // down does not report a cancel.
    if (!(info->OpMode & OPM_SILENT)) {
        HANDLE thread = CreateThread(nullptr, 0, ProgressThread, &job, 0, nullptr);
        // The wait has to be without limit, because the thread writes into job on this stack
        // frame.
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        Echo(L"progress boxes=%d esc=%d", job.boxes, job.seen.escDown);
    }
    for (size_t i = 0; i < info->ItemsNumber; ++i)
        Echo(L"get %ls exact=%d userdata=%ls flags=0x%llx", info->PanelItem[i].FileName,
             Exact(info->PanelItem[i].FileName), CheckUserData(info->PanelItem[i]), info->PanelItem[i].Flags);
    Echo(L"dest %ls", info->DestPath);
    // -1 tells the host that the user cancelled, and the selection flags are left as they were.
    if (job.seen.escDown) return -1;
    // Only the first item loses its selection, so the host's handling of a partly processed set
    // can be seen. No file is written to the destination.
    info->PanelItem[0].Flags &= ~PPIF_SELECTED;
    return 1;
}

intptr_t WINAPI PutFilesW(const PutFilesInfo* info) {
    wchar_t folder[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, folder);
    Echo(L"put source=%ls cwd is source=%d", info->SrcPath, !_wcsicmp(folder, info->SrcPath));
    for (size_t i = 0; i < info->ItemsNumber; ++i) {
        const PluginPanelItem& item = info->PanelItem[i];
        Echo(L"put %ls%ls size=%llu flags=0x%llx", item.FileName,
             (item.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? L"\\" : L"", item.FileSize, item.Flags);
        // All items but the last are deselected: of three, items 0 and 1 lose the flag and item 2
        // keeps it. The subtraction cannot wrap, since the loop body runs only with at least one
        // item.
        if (i < info->ItemsNumber - 1) info->PanelItem[i].Flags &= ~PPIF_SELECTED;
    }
    return 1;
}

intptr_t WINAPI DeleteFilesW(const DeleteFilesInfo* info) {
    // Nothing is really deleted. Clearing the flag marks each item as done, and the next listing
    // shows the same three entries.
    for (size_t i = 0; i < info->ItemsNumber; ++i) info->PanelItem[i].Flags &= ~PPIF_SELECTED;
    Echo(L"delete %u", (unsigned)info->ItemsNumber);
    return TRUE;
}

// FAR's version and Confirmations, then the plugin's own settings: a run
// counter and a text, in the top key and a sub-key.
intptr_t WINAPI ConfigureW(const ConfigureInfo* info) {
    VersionInfo version = {};
    Info.AdvControl(&PROBE_GUID, ACTL_GETFARMANAGERVERSION, 0, &version);
    // The GUID picks whose settings are opened: FarGuid the host's own, PROBE_GUID below the
    // plugin's. SCTL_CREATE puts the new handle into the record, and each handle is closed with
    // SCTL_FREE.
    FarSettingsCreate host = {sizeof host, FarGuid, INVALID_HANDLE_VALUE};
    Info.SettingsControl(INVALID_HANDLE_VALUE, SCTL_CREATE, PSL_ROAMING, &host);
    unsigned long long copy = ReadNumber(host.Handle, FSSF_CONFIRMATIONS, L"Copy");
    unsigned long long remove = ReadNumber(host.Handle, FSSF_CONFIRMATIONS, L"Delete");
    Echo(L"line %ls far %lu.%lu.%lu.%lu copy %llu delete %llu",
         info->Guid && IsEqualGUID(*info->Guid, CONFIG_GUID) ? L"ok" : L"wrong", version.Major, version.Minor,
         version.Revision, version.Build, copy, remove);
    Info.SettingsControl(host.Handle, SCTL_FREE, 0, nullptr);

    FarSettingsCreate own = {sizeof own, PROBE_GUID, INVALID_HANDLE_VALUE};
    Info.SettingsControl(INVALID_HANDLE_VALUE, SCTL_CREATE, PSL_ROAMING, &own);
    unsigned long long runs = ReadNumber(own.Handle, 0, L"Runs");
    FarSettingsItem counter = {sizeof counter, 0, L"Runs", FST_QWORD, {}};
    // The box below shows the value from before this step: the first run prints 0 and stores 1,
    // the second prints 1.
    counter.Number = runs + 1;
    Info.SettingsControl(own.Handle, SCTL_SET, 0, &counter);
    FarSettingsValue sub = {sizeof sub, 0, L"Sub"};
    // The call returns the id of the sub-key, which then serves as the root for the text. Root 0
    // is the top key.
    size_t key = (size_t)Info.SettingsControl(own.Handle, SCTL_CREATESUBKEY, 0, &sub);
    FarSettingsItem text = {sizeof text, key, L"Last", FST_STRING, {}};
    text.String = NAMES[1];
    Info.SettingsControl(own.Handle, SCTL_SET, 0, &text);
    Info.SettingsControl(own.Handle, SCTL_FREE, 0, nullptr);
    Echo(L"runs %llu", runs);

    Msg(999);  // out of range: the host warns
    const wchar_t* items[] = {Msg(1), L"Save?"};
    // Yes is button 0, so the comparison yields TRUE for Yes and FALSE for No or a closed box.
    return Info.Message(&PROBE_GUID, &BOX_GUID, FMSG_MB_YESNO, L"Config", items, 2, 0) == 0;
}

void WINAPI ExitFARW(const ExitInfo*) {}

long WINAPI MpioLiveBlocks() { return liveBlocks; }

}  // extern "C"
