// The host's 1.70 plugin interface as this plugin uses it: the records it
// exchanges with the host, the constants it needs and the service table.
// Every shared record has the host's 2-byte packing.
#pragma once

#include <stddef.h>
#include <windows.h>

#pragma pack(push, 2)

// The host's find-data record: WIN32_FIND_DATAA without mingw's tail padding.
struct FarFindData {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    // The size comes in two halves, the high one first. ItemFromHost joins them, so high 1 and low
    // 0 mean 4294967296 bytes.
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    char cFileName[MAX_PATH];
    // These 14 bytes end the record at 318. With default alignment it would be padded to 320, and
    // the PluginPanelItem fields after FindData would sit two bytes too far along.
    char cAlternateFileName[14];
};

// An array of these carries a listing to the host and the items of an operation back, so in the
// 32-bit build the 366-byte size is also the array step.
struct PluginPanelItem {
    FarFindData FindData;
    DWORD PackSizeHigh;
    DWORD PackSize;
    // ItemFromHost reads PPIF_SELECTED from here, and CallItems::WriteBack clears it for items
    // that came out unselected. WriteBack leaves the other bits as they were.
    DWORD Flags;
    DWORD NumberOfLinks;
    char* Description;
    char* Owner;
    char** CustomColumnData;
    int CustomColumnNumber;
    // FillItem stores the shared item's id here and ItemFromHost reads it back, which ties a host
    // record to its shared item without going by name.
    DWORD UserData;
    DWORD CRC32;
    DWORD Reserved[2];
};

struct FarMenuItem {
    char Text[128];
    int Selected;
    int Checked;
    int Separator;
};

struct FarDialogItem {
    int Type;
    int X1;
    int Y1;
    int X2;
    int Y2;
    int Focus;
    // One four-byte slot in the 32-bit build, so writing one member overwrites the others.
    // ToHostItem chooses by the item's flags, and whoever reads Selected back must know that no
    // pointer was stored.
    union {
        int Selected;
        const char* History;
        const char* Mask;
        void* ListItems;
        int ListPos;
        void* VBuf;
    };
    DWORD Flags;
    int DefaultButton;
    char Data[512];
};

struct InfoPanelLine {
    char Text[80];
    char Data[80];
    int Separator;
};

struct PanelInfo {
    int PanelType;
    // GetOtherPanel counts a panel as a host folder when this is zero and PanelType is
    // PTYPE_FILEPANEL.
    int Plugin;
    RECT PanelRect;
    PluginPanelItem* PanelItems;
    int ItemsNumber;
    PluginPanelItem* SelectedItems;
    int SelectedItemsNumber;
    // An index into PanelItems, usable when it is at least 0 and below ItemsNumber; the adapter
    // checks both before it reads the item.
    int CurrentItem;
    int TopPanelItem;
    int Visible;
    int Focus;
    int ViewMode;
    char ColumnTypes[80];
    char ColumnWidths[80];
    char CurDir[MAX_PATH];
    int ShortNames;
    int SortMode;
    DWORD Flags;
    DWORD Reserved;
};

// The menu texts and hotkeys go by pointer. FillPluginInfo points them into the menu lists, so
// those lists must stay in place while the host reads them.
struct PluginInfo {
    int StructSize;
    DWORD Flags;
    const char* const* DiskMenuStrings;
    // Runs parallel to DiskMenuStrings and shares its count: entry i is the hotkey of string i.
    int* DiskMenuNumbers;
    int DiskMenuStringsNumber;
    const char* const* PluginMenuStrings;
    int PluginMenuStringsNumber;
    const char* const* PluginConfigStrings;
    int PluginConfigStringsNumber;
    const char* CommandPrefix;
    DWORD Reserved;
};

struct OpenPluginInfo {
    int StructSize;
    DWORD Flags;
    const char* HostFile;
    const char* CurDir;
    const char* Format;
    const char* PanelTitle;
    const InfoPanelLine* InfoLines;
    int InfoLinesNumber;
    const char* const* DescrFiles;
    int DescrFilesNumber;
    const void* PanelModesArray;
    int PanelModesNumber;
    int StartPanelMode;
    int StartSortMode;
    int StartSortOrder;
    const void* KeyBar;
    const char* ShortcutData;
    long Reserved;
};

// BreakKeys is a zero-ended list with the virtual key code in the low word and PKF_* bits in the
// high word, as HostKey builds it.
typedef int(WINAPI* FarMenuFn)(int PluginNumber, int X, int Y, int MaxHeight, DWORD Flags,
                               const char* Title, const char* Bottom, const char* HelpTopic,
                               const int* BreakKeys, int* BreakCode, const FarMenuItem* Item,
                               int ItemsNumber);
typedef int(WINAPI* FarDialogFn)(int PluginNumber, int X1, int Y1, int X2, int Y2,
                                 const char* HelpTopic, FarDialogItem* Item, int ItemsNumber);
// DlgProc null: the host's own procedure, as Dialog has.
typedef int(WINAPI* FarDialogExFn)(int PluginNumber, int X1, int Y1, int X2, int Y2, const char* HelpTopic,
                                   FarDialogItem* Item, int ItemsNumber, DWORD Reserved, DWORD Flags,
                                   void* DlgProc, long Param);
typedef int(WINAPI* FarMessageFn)(int PluginNumber, DWORD Flags, const char* HelpTopic,
                                  const char* const* Items, int ItemsNumber, int ButtonsNumber);
typedef const char*(WINAPI* FarGetMsgFn)(int PluginNumber, int MsgId);
typedef int(WINAPI* FarControlFn)(HANDLE hPlugin, int Command, void* Param);
typedef int(WINAPI* FarAdvControlFn)(int ModuleNumber, int Command, void* Param);

// The services this plugin calls are typed; the rest of the table is kept as
// opaque slots so that the layout stays the host's.
struct PluginStartupInfo {
    // StartFar1Plugin copies at most this many bytes. A host with a shorter table leaves the later
    // slots of HostServices null, which is why AdvControl and DialogEx are tested before a call.
    int StructSize;
    char ModuleName[MAX_PATH];
    int ModuleNumber;
    const char* RootKey;
    FarMenuFn Menu;
    FarDialogFn Dialog;
    FarMessageFn Message;
    FarGetMsgFn GetMsg;
    FarControlFn Control;
    // Kept for its place. Without this slot the services below would move up by four bytes, and a
    // call through AdvControl would reach the host's ShowHelp.
    void* SaveScreen;
    void* RestoreScreen;
    void* GetDirList;
    void* GetPluginDirList;
    void* FreeDirList;
    void* Viewer;
    void* Editor;
    void* CmpName;
    void* CharTable;
    void* Text;
    void* EditorControl;
    void* FSF;
    void* ShowHelp;
    FarAdvControlFn AdvControl;
    void* InputBox;
    FarDialogExFn DialogEx;
    void* SendDlgMessage;
    void* DefDlgProc;
    DWORD Reserved;
    void* ViewerControl;
};

#pragma pack(pop)

// FAR 1.70 is a 32-bit host only. A 64-bit build (the scripted host's FAR 3
// mode) keeps these records as its own model of a panel, never as an interface.
#ifndef _WIN64
static_assert(sizeof(FarFindData) == 318, "find-data record");
// 318 bytes of find data and twelve four-byte fields: 318 + 48 = 366.
static_assert(sizeof(PluginPanelItem) == 366, "PluginPanelItem");
static_assert(offsetof(PluginPanelItem, Flags) == 326, "PluginPanelItem.Flags");
static_assert(offsetof(PluginPanelItem, UserData) == 350, "PluginPanelItem.UserData");
static_assert(sizeof(FarMenuItem) == 140, "FarMenuItem");
static_assert(sizeof(FarDialogItem) == 548, "FarDialogItem");
static_assert(offsetof(FarDialogItem, Data) == 36, "FarDialogItem.Data");
static_assert(sizeof(InfoPanelLine) == 164, "InfoPanelLine");
static_assert(sizeof(PanelInfo) == 496, "PanelInfo");
static_assert(offsetof(PanelInfo, CurrentItem) == 40, "PanelInfo.CurrentItem");
static_assert(offsetof(PanelInfo, CurDir) == 220, "PanelInfo.CurDir");
static_assert(sizeof(PluginInfo) == 44, "PluginInfo");
static_assert(sizeof(OpenPluginInfo) == 72, "OpenPluginInfo");
static_assert(sizeof(PluginStartupInfo) == 372, "PluginStartupInfo");
static_assert(offsetof(PluginStartupInfo, ModuleNumber) == 264, "ModuleNumber");
static_assert(offsetof(PluginStartupInfo, Menu) == 272, "Menu");
// Sixteen four-byte services, Menu to EditorControl, lie before it: 272 + 64 = 336.
static_assert(offsetof(PluginStartupInfo, FSF) == 336, "FSF");
static_assert(offsetof(PluginStartupInfo, ViewerControl) == 368, "ViewerControl");
#endif

// OpenFar1Panel answers the disks menu, plugins menu and command line values. The others get
// INVALID_HANDLE_VALUE, which opens no panel.
enum {
    OPEN_DISKMENU = 0,
    OPEN_PLUGINSMENU = 1,
    OPEN_FINDLIST = 2,
    OPEN_SHORTCUT = 3,
    OPEN_COMMANDLINE = 4,
    OPEN_EDITOR = 5,
    OPEN_VIEWER = 6,
};

// The low values are single bits that can be joined. The FMSG_MB_* sets are numbers in bits 16-19,
// of which one is chosen: joining OK and OKCANCEL gives 0x00030000, which is ABORTRETRYIGNORE.
enum : DWORD {
    FMSG_WARNING = 0x00000001,
    FMSG_ERRORTYPE = 0x00000002,
    FMSG_KEEPBACKGROUND = 0x00000004,
    FMSG_DOWN = 0x00000008,
    FMSG_LEFTALIGN = 0x00000010,
    FMSG_ALLINONE = 0x00000020,
    FMSG_MB_OK = 0x00010000,
    FMSG_MB_OKCANCEL = 0x00020000,
    FMSG_MB_ABORTRETRYIGNORE = 0x00030000,
    FMSG_MB_YESNO = 0x00040000,
    FMSG_MB_YESNOCANCEL = 0x00050000,
    FMSG_MB_RETRYCANCEL = 0x00060000,
    FMSG_MB_MASK = 0x000F0000,
};

// DialogEx flags.
enum : DWORD {
    FDLG_WARNING = 0x00000001,
};

enum : DWORD {
    FMENU_SHOWAMPERSAND = 0x0001,
    FMENU_WRAPMODE = 0x0002,
    FMENU_AUTOHIGHLIGHT = 0x0004,
    FMENU_USEEXT = 0x0020,
};

enum {
    DI_TEXT = 0,
    DI_VTEXT = 1,
    DI_SINGLEBOX = 2,
    DI_DOUBLEBOX = 3,
    DI_EDIT = 4,
    DI_PSWEDIT = 5,
    DI_FIXEDIT = 6,
    DI_BUTTON = 7,
    DI_CHECKBOX = 8,
    DI_RADIOBUTTON = 9,
    DI_COMBOBOX = 10,
    DI_LISTBOX = 11,
};

enum : DWORD {
    DIF_GROUP = 0x00000400,
    DIF_SHOWAMPERSAND = 0x00002000,
    DIF_CENTERGROUP = 0x00004000,
    DIF_NOBRACKETS = 0x00008000,
    DIF_SEPARATOR = 0x00010000,
    DIF_VAREDIT = 0x00010000,  // on edit items; DIF_SEPARATOR on texts
    DIF_SEPARATOR2 = 0x00020000,
    DIF_HISTORY = 0x00040000,
    DIF_CENTERTEXT = 0x00040000,  // on texts; DIF_HISTORY on edit items
    DIF_MASKEDIT = 0x00400000,
    DIF_HIDDEN = 0x10000000,
};

enum {
    FCTL_CLOSEPLUGIN = 0,
    FCTL_GETPANELINFO = 1,
    FCTL_GETANOTHERPANELINFO = 2,
    FCTL_UPDATEPANEL = 3,
    FCTL_UPDATEANOTHERPANEL = 4,
    FCTL_REDRAWPANEL = 5,
    FCTL_REDRAWANOTHERPANEL = 6,
};

// AdvControl commands. ACTL_GETFARVERSION answers MAKEFARVERSION's layout:
// minor in bits 0-7, major in 8-15, build in 16-31.
enum {
    ACTL_GETFARVERSION = 0,
    ACTL_GETCONFIRMATIONS = 17,
};

// The bits ACTL_GETCONFIRMATIONS sets for the boxes checked in FAR's
// Confirmations dialog.
enum : DWORD {
    FCS_COPYOVERWRITE = 0x00000001,
    FCS_MOVEOVERWRITE = 0x00000002,
    FCS_DRAGANDDROP = 0x00000004,
    FCS_DELETE = 0x00000008,
    FCS_DELETENONEMPTYFOLDERS = 0x00000010,
    FCS_INTERRUPTOPERATION = 0x00000020,
    FCS_DISCONNECTNETWORKDRIVE = 0x00000040,
    FCS_RELOADEDITEDFILE = 0x00000080,
    FCS_CLEARHISTORYLIST = 0x00000100,
    FCS_EXIT = 0x00000200,
};

enum : unsigned {
    PKF_CONTROL = 0x1,
    PKF_ALT = 0x2,
    PKF_SHIFT = 0x4,
    // Has no row in the modifier table of keys.cpp, so it is still set after the known bits are
    // removed, and CoreKey answers 0.
    PKF_PREPROCESS = 0x00080000,
};

enum {
    OPM_SILENT = 0x0001,
    OPM_FIND = 0x0002,
    OPM_VIEW = 0x0004,
    OPM_EDIT = 0x0008,
    OPM_TOPLEVEL = 0x0010,
    OPM_DESCR = 0x0020,
    OPM_QUICKVIEW = 0x0040,  // from 1.70 beta 5
};

enum : DWORD {
    PPIF_SELECTED = 0x40000000,
    PPIF_USERDATA = 0x20000000,
};

enum { PTYPE_FILEPANEL = 0 };

enum : DWORD {
    OPIF_USEHIGHLIGHTING = 0x0004,
    OPIF_ADDDOTS = 0x0008,
};

enum { SM_UNSORTED = 1 };
