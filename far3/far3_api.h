// The FAR 3 plugin interface as this plugin uses it: the records it
// exchanges with the host, the constants it needs, the service tables and
// the exports. FAR 3 uses natural alignment (no packing); every flags type
// is 64 bits wide and 8-aligned on x86 too. The layouts are checked below
// for x86 and x64, so a wrong member order cannot build.
//
// Everything lies in namespace far3, because the scripted host holds both
// hosts' records, whose names are the same, in one program.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <windows.h>

namespace far3 {

// Fixes the binary contract between plugin and host: flag words, command numbers, records, two
// tables of function pointers and the export prototypes. The host first passes its service tables
// to SetStartupInfoW, then calls the other exports with one record each. The handle OpenW returns
// comes back as hPanel in the later panel records, and the item array GetFindDataW hands out comes
// back through FreeFindDataW. Values and member order belong to the host, so they can't be tidied
// or renumbered here. The static_asserts near the end compare sizes and offsets with fixed numbers
// for both pointer widths.
typedef GUID UUID;

// These flag names are aliases of one type, so the compiler accepts a flag from the wrong family:
// OPM_TOPLEVEL and OPIF_RAWSELECTION are both 0x10. As stdcall arguments on x86 they take two
// stack slots, so a narrower type in a service typedef would shift the arguments after it.
typedef unsigned long long PLUGIN_FLAGS;
typedef unsigned long long OPENPANELINFO_FLAGS;
typedef unsigned long long OPERATION_MODES;
typedef unsigned long long PLUGINPANELITEMFLAGS;
typedef unsigned long long INFOPANELLINE_FLAGS;
typedef unsigned long long PANELMODE_FLAGS;
typedef unsigned long long MENUITEMFLAGS;
typedef unsigned long long FARMENUFLAGS;
typedef unsigned long long FARMESSAGEFLAGS;
typedef unsigned long long FARDIALOGITEMFLAGS;
typedef unsigned long long FARDIALOGFLAGS;
typedef unsigned long long LISTITEMFLAGS;
typedef unsigned long long PANELINFOFLAGS;
typedef unsigned long long FARHELPFLAGS;
typedef unsigned long long INPUTBOXFLAGS;
typedef unsigned long long FARCOLORFLAGS;

// ---- Enumerations that are record fields or service arguments (4 bytes).

enum VERSION_STAGE : int {
    // The fixed int type keeps the enum at 4 bytes whatever its values. It also lets a variable
    // hold a number that has no name here, so a switch over a value from the host needs a default
    // branch.
    VS_RELEASE = 0,
    VS_ALPHA = 1,
    VS_BETA = 2,
    VS_RC = 3,
    VS_SPECIAL = 4,
    VS_PRIVATE = 5,
};

enum OPENFROM : int {
    // Says where the plugin was opened from, and with that how OpenInfo.Data is to be read.
    OPEN_LEFTDISKMENU = 0,
    OPEN_PLUGINSMENU = 1,
    OPEN_FINDLIST = 2,
    OPEN_SHORTCUT = 3,
    OPEN_COMMANDLINE = 4,
    OPEN_EDITOR = 5,
    OPEN_VIEWER = 6,
    OPEN_FILEPANEL = 7,
    OPEN_DIALOG = 8,
    OPEN_ANALYSE = 9,
    OPEN_RIGHTDISKMENU = 10,
    OPEN_FROMMACRO = 11,
    // The values jump from 11 to 100, so they are no use as a direct index into a table sized by
    // the number of names.
    OPEN_LUAMACRO = 100,
};

enum OPENPANELINFO_SORTMODES : int {
    // Shared by OpenPanelInfo.StartSortMode, CompareInfo.Mode and PanelInfo.SortMode. SM_USER lies
    // far above the others, so a range check against SM_CHTIME would reject it.
    SM_DEFAULT = 0,
    SM_UNSORTED = 1,
    SM_NAME = 2,
    SM_EXT = 3,
    SM_MTIME = 4,
    SM_CTIME = 5,
    SM_ATIME = 6,
    SM_SIZE = 7,
    SM_DESCR = 8,
    SM_OWNER = 9,
    SM_COMPRESSEDSIZE = 10,
    SM_NUMLINKS = 11,
    SM_NUMSTREAMS = 12,
    SM_STREAMSSIZE = 13,
    SM_NAMEONLY = 14,
    SM_CHTIME = 15,
    SM_USER = 100000,
};

enum PANELINFOTYPE : int {
    PTYPE_FILEPANEL = 0,
    PTYPE_TREEPANEL = 1,
    PTYPE_QVIEWPANEL = 2,
    PTYPE_INFOPANEL = 3,
};

enum FARDIALOGITEMTYPES : int {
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
    DI_USERCONTROL = 255,
};

enum FARSETTINGSTYPES : int {
    FST_UNKNOWN = 0,
    FST_SUBKEY = 1,
    FST_QWORD = 2,
    FST_STRING = 3,
    FST_DATA = 4,
};

enum FILE_CONTROL_COMMANDS : int {
    // The numbers are what the host switches on, and 18 and 33 have no name here. Give a new entry
    // its value explicitly: one added without a number after FCTL_CHECKPANELSEXIST would silently
    // become 18.
    FCTL_CLOSEPANEL = 0,
    FCTL_GETPANELINFO = 1,
    FCTL_UPDATEPANEL = 2,
    FCTL_REDRAWPANEL = 3,
    FCTL_GETCMDLINE = 4,
    FCTL_SETCMDLINE = 5,
    FCTL_SETSELECTION = 6,
    FCTL_SETVIEWMODE = 7,
    FCTL_INSERTCMDLINE = 8,
    FCTL_SETUSERSCREEN = 9,
    FCTL_SETPANELDIRECTORY = 10,
    FCTL_SETCMDLINEPOS = 11,
    FCTL_GETCMDLINEPOS = 12,
    FCTL_SETSORTMODE = 13,
    FCTL_SETSORTORDER = 14,
    FCTL_SETCMDLINESELECTION = 15,
    FCTL_GETCMDLINESELECTION = 16,
    FCTL_CHECKPANELSEXIST = 17,
    FCTL_GETUSERSCREEN = 19,
    FCTL_ISACTIVEPANEL = 20,
    FCTL_GETPANELITEM = 21,
    FCTL_GETSELECTEDPANELITEM = 22,
    FCTL_GETCURRENTPANELITEM = 23,
    FCTL_GETPANELDIRECTORY = 24,
    FCTL_GETCOLUMNTYPES = 25,
    FCTL_GETCOLUMNWIDTHS = 26,
    FCTL_BEGINSELECTION = 27,
    FCTL_ENDSELECTION = 28,
    FCTL_CLEARSELECTION = 29,
    FCTL_SETDIRECTORIESFIRST = 30,
    FCTL_GETPANELFORMAT = 31,
    FCTL_GETPANELHOSTFILE = 32,
    FCTL_GETPANELPREFIX = 34,
    FCTL_SETACTIVEPANEL = 35,
};

enum ADVANCED_CONTROL_COMMANDS : int {
    // This list has gaps too: 1, 5, 11 to 15, 17 and 18 are unnamed. Command and Param2 are not
    // tied together by type, so a wrong pairing compiles.
    ACTL_GETFARMANAGERVERSION = 0,
    ACTL_WAITKEY = 2,
    ACTL_GETCOLOR = 3,
    ACTL_GETARRAYCOLOR = 4,
    ACTL_GETWINDOWINFO = 6,
    ACTL_GETWINDOWCOUNT = 7,
    ACTL_SETCURRENTWINDOW = 8,
    ACTL_COMMIT = 9,
    ACTL_GETFARHWND = 10,
    ACTL_SETARRAYCOLOR = 16,
    ACTL_REDRAWALL = 19,
    ACTL_SYNCHRO = 20,
    ACTL_SETPROGRESSSTATE = 21,
    ACTL_SETPROGRESSVALUE = 22,
    ACTL_QUIT = 23,
    ACTL_GETFARRECT = 24,
    ACTL_GETCURSORPOS = 25,
    ACTL_SETCURSORPOS = 26,
    ACTL_PROGRESSNOTIFY = 27,
    ACTL_GETWINDOWTYPE = 28,
};

// ACTL_SETPROGRESSSTATE's Param1: the taskbar button's state.
enum TASKBARPROGRESSTATE : int {
    // The values are those of the Windows taskbar's TBPFLAG. They look like bits but name one
    // state at a time, so pass one and don't combine them.
    TBPS_NOPROGRESS = 0,
    TBPS_INDETERMINATE = 1,
    TBPS_NORMAL = 2,
    TBPS_ERROR = 4,
    TBPS_PAUSED = 8,
};

enum FAR_SETTINGS_CONTROL_COMMANDS : int {
    // SCTL_CREATE takes a FarSettingsCreate and leaves the new handle in its Handle field. That
    // handle is the first argument of the calls that follow, until SCTL_FREE ends it. Set and get
    // use FarSettingsItem, enumeration uses FarSettingsEnum, and the delete and subkey commands
    // use FarSettingsValue.
    SCTL_CREATE = 0,
    SCTL_FREE = 1,
    SCTL_SET = 2,
    SCTL_GET = 3,
    SCTL_ENUM = 4,
    SCTL_DELETE = 5,
    SCTL_CREATESUBKEY = 6,
    SCTL_OPENSUBKEY = 7,
};

// FarSettingsItem.Root on the host's own settings handle (FarGuid).
enum FARSETTINGS_SUBFOLDERS : int {
    // Apart from the root these start at 16. They make sense as Root only on a handle created with
    // FarGuid; on the plugin's own handle Root is a key number obtained from the subkey commands.
    FSSF_ROOT = 0,
    FSSF_CONFIRMATIONS = 16,
    FSSF_SYSTEM = 17,
    FSSF_PANEL = 18,
    FSSF_EDITOR = 19,
    FSSF_SCREEN = 20,
    FSSF_DIALOG = 21,
    FSSF_INTERFACE = 22,
    FSSF_PANELLAYOUT = 23,
};

enum FAR_PLUGIN_SETTINGS_LOCATION : int {
    PSL_ROAMING = 0,
    PSL_LOCAL = 1,
};

// Dialog messages a plugin sends, and the notifications its procedure gets.
enum FARMESSAGE : int {
    // Messages and notifications share one enum but not one range: the named messages end at 66,
    // notifications start at 0x1000 and DM_USER is 0x4000. A dialog procedure can therefore tell
    // them apart by number alone.
    DM_FIRST = 0,
    DM_CLOSE = 1,
    DM_ENABLE = 2,
    DM_ENABLEREDRAW = 3,
    DM_GETDLGDATA = 4,
    DM_GETDLGITEM = 5,
    DM_GETDLGRECT = 6,
    DM_GETTEXT = 7,
    DM_KEY = 9,
    DM_MOVEDIALOG = 10,
    DM_SETDLGDATA = 11,
    DM_SETDLGITEM = 12,
    DM_SETFOCUS = 13,
    DM_REDRAW = 14,
    DM_SETTEXT = 15,
    DM_SETMAXTEXTLENGTH = 16,
    DM_SHOWDIALOG = 17,
    DM_GETFOCUS = 18,
    DM_SETTEXTPTR = 22,
    DM_SHOWITEM = 23,
    DM_GETCHECK = 25,
    DM_SETCHECK = 26,
    DM_LISTGETCURPOS = 30,
    DM_LISTSETCURPOS = 31,
    DM_LISTADD = 33,
    DM_LISTADDSTR = 34,
    DM_LISTINFO = 38,
    DM_GETITEMDATA = 51,
    DM_SETITEMDATA = 52,
    DM_LISTSET = 53,
    DM_GETCONSTTEXTPTR = 63,
    DM_GETDIALOGINFO = 66,
    // The base for a plugin's own messages. Number them from here upwards, so they can't meet a
    // named message below 0x1000 or a notification from 0x1000 on.
    DM_USER = 0x4000,

    // Marks the start of the notification range; the first real notification is the next one,
    // 0x1001.
    DN_FIRST = 0x1000,
    DN_BTNCLICK = 0x1001,
    DN_CTLCOLORDIALOG = 0x1002,
    DN_CTLCOLORDLGITEM = 0x1003,
    DN_DRAWDIALOG = 0x1005,
    DN_DRAWDLGITEM = 0x1006,
    DN_EDITCHANGE = 0x1007,
    DN_GOTFOCUS = 0x1009,
    DN_HELP = 0x100a,
    DN_HOTKEY = 0x100b,
    DN_INITDIALOG = 0x100c,
    DN_KILLFOCUS = 0x100d,
    DN_LISTCHANGE = 0x100e,
    DN_RESIZECONSOLE = 0x1010,
    DN_DRAWDIALOGDONE = 0x1011,
    DN_INPUT = 0x1013,
    DN_CONTROLINPUT = 0x1014,
    DN_CLOSE = 0x1015,
    DN_GETVALUE = 0x1016,
    DN_DRAWDLGITEMDONE = 0x1018,
};

enum FARCHECKEDSTATE : int {
    // The first three are states a box can be in. BSTATE_TOGGLE is a request for DM_SETCHECK to
    // flip the present state, so don't expect it back from DM_GETCHECK.
    BSTATE_UNCHECKED = 0,
    BSTATE_CHECKED = 1,
    BSTATE_3STATE = 2,
    BSTATE_TOGGLE = 3,
};

enum FAR_EVENTS : int {
    // Arrives in ProcessPanelEventInfo.Event, which is an intptr_t, so a switch on that field gets
    // no compiler help with missing cases.
    FE_CHANGEVIEWMODE = 0,
    FE_REDRAW = 1,
    FE_IDLE = 2,
    FE_CLOSE = 3,
    FE_BREAK = 4,
    FE_COMMAND = 5,
    FE_GOTFOCUS = 6,
    FE_KILLFOCUS = 7,
    FE_CHANGESORTPARAMS = 8,
    FE_STARTSORT = 9,
    FE_ENDSORT = 10,
};

// ---- Flag values.

constexpr OPERATION_MODES OPM_NONE = 0x0;
// These bits combine, so test them with & and not with ==. A silent fetch for the viewer is 0x1 |
// 0x4 = 0x5, which equals neither OPM_SILENT nor OPM_VIEW.
constexpr OPERATION_MODES OPM_SILENT = 0x1;
constexpr OPERATION_MODES OPM_FIND = 0x2;
constexpr OPERATION_MODES OPM_VIEW = 0x4;
constexpr OPERATION_MODES OPM_EDIT = 0x8;
constexpr OPERATION_MODES OPM_TOPLEVEL = 0x10;
constexpr OPERATION_MODES OPM_DESCR = 0x20;
constexpr OPERATION_MODES OPM_QUICKVIEW = 0x40;
constexpr OPERATION_MODES OPM_PGDN = 0x80;
constexpr OPERATION_MODES OPM_COMMANDS = 0x100;

// The first three bits turn features off; in 1.70 the same bits turned them on.
constexpr OPENPANELINFO_FLAGS OPIF_NONE = 0x0;
constexpr OPENPANELINFO_FLAGS OPIF_DISABLEFILTER = 0x1;
constexpr OPENPANELINFO_FLAGS OPIF_DISABLESORTGROUPS = 0x2;
constexpr OPENPANELINFO_FLAGS OPIF_DISABLEHIGHLIGHTING = 0x4;
constexpr OPENPANELINFO_FLAGS OPIF_ADDDOTS = 0x8;
constexpr OPENPANELINFO_FLAGS OPIF_RAWSELECTION = 0x10;
constexpr OPENPANELINFO_FLAGS OPIF_REALNAMES = 0x20;
constexpr OPENPANELINFO_FLAGS OPIF_SHOWNAMESONLY = 0x40;
constexpr OPENPANELINFO_FLAGS OPIF_SHOWRIGHTALIGNNAMES = 0x80;
constexpr OPENPANELINFO_FLAGS OPIF_SHOWPRESERVECASE = 0x100;
// 0x200 has no name here: the value before this one is 0x100. Don't fill the gap by shifting the
// later flags down.
constexpr OPENPANELINFO_FLAGS OPIF_COMPAREFATTIME = 0x400;
constexpr OPENPANELINFO_FLAGS OPIF_EXTERNALGET = 0x800;
constexpr OPENPANELINFO_FLAGS OPIF_EXTERNALPUT = 0x1000;
constexpr OPENPANELINFO_FLAGS OPIF_EXTERNALDELETE = 0x2000;
constexpr OPENPANELINFO_FLAGS OPIF_EXTERNALMKDIR = 0x4000;
constexpr OPENPANELINFO_FLAGS OPIF_USEATTRHIGHLIGHTING = 0x8000;
constexpr OPENPANELINFO_FLAGS OPIF_USECRC32 = 0x10000;
constexpr OPENPANELINFO_FLAGS OPIF_USEFREESIZE = 0x20000;
constexpr OPENPANELINFO_FLAGS OPIF_SHORTCUT = 0x40000;
constexpr OPENPANELINFO_FLAGS OPIF_RECURSIVEPANEL = 0x80000;
constexpr OPENPANELINFO_FLAGS OPIF_DELETEFILEONCLOSE = 0x100000;
constexpr OPENPANELINFO_FLAGS OPIF_DELETEDIRONCLOSE = 0x200000;

// The low word of an item's flags is the plugin's own.
constexpr PLUGINPANELITEMFLAGS PPIF_NONE = 0x0;
// Bit 30, well clear of the plugin's low word 0xFFFF. To change it, set or clear just this bit;
// assigning the whole Flags field would wipe the plugin's own number as well.
constexpr PLUGINPANELITEMFLAGS PPIF_SELECTED = 0x40000000;
// The literal is unsigned, so it widens to 0x0000000080000000. Passed through a signed int it
// would be sign-extended to 0xFFFFFFFF80000000 and set the whole upper half. The same holds for
// DIF_DISABLE and FHELP_NOSHOWERROR.
constexpr PLUGINPANELITEMFLAGS PPIF_PROCESSDESCR = 0x80000000;

constexpr PLUGIN_FLAGS PF_NONE = 0x0;
constexpr PLUGIN_FLAGS PF_PRELOAD = 0x1;
constexpr PLUGIN_FLAGS PF_DISABLEPANELS = 0x2;
constexpr PLUGIN_FLAGS PF_EDITOR = 0x4;
constexpr PLUGIN_FLAGS PF_VIEWER = 0x8;
constexpr PLUGIN_FLAGS PF_FULLCMDLINE = 0x10;
constexpr PLUGIN_FLAGS PF_DIALOG = 0x20;

constexpr INFOPANELLINE_FLAGS IPLFLAGS_NONE = 0x0;
constexpr INFOPANELLINE_FLAGS IPLFLAGS_SEPARATOR = 0x1;

constexpr PANELMODE_FLAGS PMFLAGS_NONE = 0x0;
constexpr PANELMODE_FLAGS PMFLAGS_FULLSCREEN = 0x1;
constexpr PANELMODE_FLAGS PMFLAGS_DETAILEDSTATUS = 0x2;
constexpr PANELMODE_FLAGS PMFLAGS_ALIGNEXTENSIONS = 0x4;
constexpr PANELMODE_FLAGS PMFLAGS_CASECONVERSION = 0x8;

// FMSG_LEFTALIGN and FMSG_ALLINONE have other values than in 1.70. The
// FMSG_MB_* values are numbers, not bits: at most one of them.
constexpr FARMESSAGEFLAGS FMSG_NONE = 0x0;
constexpr FARMESSAGEFLAGS FMSG_WARNING = 0x1;
constexpr FARMESSAGEFLAGS FMSG_ERRORTYPE = 0x2;
constexpr FARMESSAGEFLAGS FMSG_KEEPBACKGROUND = 0x4;
constexpr FARMESSAGEFLAGS FMSG_LEFTALIGN = 0x8;
constexpr FARMESSAGEFLAGS FMSG_ALLINONE = 0x10;
// Combining two of these gives a third: FMSG_MB_OK | FMSG_MB_OKCANCEL is 0x30000, which is
// FMSG_MB_ABORTRETRYIGNORE.
constexpr FARMESSAGEFLAGS FMSG_MB_OK = 0x10000;
constexpr FARMESSAGEFLAGS FMSG_MB_OKCANCEL = 0x20000;
constexpr FARMESSAGEFLAGS FMSG_MB_ABORTRETRYIGNORE = 0x30000;
constexpr FARMESSAGEFLAGS FMSG_MB_YESNO = 0x40000;
constexpr FARMESSAGEFLAGS FMSG_MB_YESNOCANCEL = 0x50000;
constexpr FARMESSAGEFLAGS FMSG_MB_RETRYCANCEL = 0x60000;
// Compare the masked value, as in (flags & FMSG_MB_MASK) == FMSG_MB_YESNO. A plain flags &
// FMSG_MB_YESNO is also nonzero for FMSG_MB_YESNOCANCEL (0x50000) and FMSG_MB_RETRYCANCEL
// (0x60000).
constexpr FARMESSAGEFLAGS FMSG_MB_MASK = 0xF0000;  // where the FMSG_MB_* number lies

constexpr FARMENUFLAGS FMENU_NONE = 0x0;
constexpr FARMENUFLAGS FMENU_SHOWAMPERSAND = 0x1;
constexpr FARMENUFLAGS FMENU_WRAPMODE = 0x2;
constexpr FARMENUFLAGS FMENU_AUTOHIGHLIGHT = 0x4;
constexpr FARMENUFLAGS FMENU_REVERSEAUTOHIGHLIGHT = 0x8;
constexpr FARMENUFLAGS FMENU_CHANGECONSOLETITLE = 0x10;
constexpr FARMENUFLAGS FMENU_SHOWNOBOX = 0x20;
constexpr FARMENUFLAGS FMENU_SHOWSHORTBOX = 0x40;
constexpr FARMENUFLAGS FMENU_SHOWSINGLEBOX = 0x80;
constexpr FARMENUFLAGS FMENU_NODRAWSHADOW = 0x100;

constexpr MENUITEMFLAGS MIF_NONE = 0x0;
// Item flags start at bit 16; they go in FarMenuItem.Flags, while the FMENU_ values go in the
// Flags argument of Menu. Both are plain 64-bit numbers, so a mix-up compiles.
constexpr MENUITEMFLAGS MIF_SELECTED = 0x10000;
constexpr MENUITEMFLAGS MIF_CHECKED = 0x20000;
constexpr MENUITEMFLAGS MIF_SEPARATOR = 0x40000;
constexpr MENUITEMFLAGS MIF_DISABLE = 0x80000;
constexpr MENUITEMFLAGS MIF_GRAYED = 0x100000;
constexpr MENUITEMFLAGS MIF_HIDDEN = 0x200000;

// Several names share a bit; the item's type decides which one it is.
// DIF_DEFAULTBUTTON and DIF_FOCUS lie above bit 31.
constexpr FARDIALOGITEMFLAGS DIF_NONE = 0x0;
constexpr FARDIALOGITEMFLAGS DIF_BOXCOLOR = 0x200;
constexpr FARDIALOGITEMFLAGS DIF_GROUP = 0x400;
constexpr FARDIALOGITEMFLAGS DIF_LEFTTEXT = 0x800;
constexpr FARDIALOGITEMFLAGS DIF_MOVESELECT = 0x1000;
constexpr FARDIALOGITEMFLAGS DIF_SHOWAMPERSAND = 0x2000;
constexpr FARDIALOGITEMFLAGS DIF_CENTERGROUP = 0x4000;
constexpr FARDIALOGITEMFLAGS DIF_NOBRACKETS = 0x8000;
// The same bit as DIF_NOBRACKETS: on a button it concerns the brackets, on an edit the history.
// Setting flags for several item types in one common expression can therefore switch on something
// unintended.
constexpr FARDIALOGITEMFLAGS DIF_MANUALADDHISTORY = 0x8000;
constexpr FARDIALOGITEMFLAGS DIF_SEPARATOR = 0x10000;
constexpr FARDIALOGITEMFLAGS DIF_SEPARATOR2 = 0x20000;
constexpr FARDIALOGITEMFLAGS DIF_EDITOR = 0x20000;
constexpr FARDIALOGITEMFLAGS DIF_LISTNOAMPERSAND = 0x20000;
// Four names share 0x40000 from here on. When an item's Type is changed, its flags have to be
// looked at again, because the bit stays set and takes on the new type's meaning.
constexpr FARDIALOGITEMFLAGS DIF_LISTNOBOX = 0x40000;
constexpr FARDIALOGITEMFLAGS DIF_HISTORY = 0x40000;
constexpr FARDIALOGITEMFLAGS DIF_BTNNOCLOSE = 0x40000;
constexpr FARDIALOGITEMFLAGS DIF_CENTERTEXT = 0x40000;
constexpr FARDIALOGITEMFLAGS DIF_SEPARATORUSER = 0x80000;
constexpr FARDIALOGITEMFLAGS DIF_SETSHIELD = 0x80000;
constexpr FARDIALOGITEMFLAGS DIF_EDITEXPAND = 0x80000;
constexpr FARDIALOGITEMFLAGS DIF_DROPDOWNLIST = 0x100000;
constexpr FARDIALOGITEMFLAGS DIF_USELASTHISTORY = 0x200000;
constexpr FARDIALOGITEMFLAGS DIF_MASKEDIT = 0x400000;
constexpr FARDIALOGITEMFLAGS DIF_LISTTRACKMOUSE = 0x400000;
constexpr FARDIALOGITEMFLAGS DIF_LISTTRACKMOUSEINFOCUS = 0x800000;
constexpr FARDIALOGITEMFLAGS DIF_SELECTONENTRY = 0x800000;
constexpr FARDIALOGITEMFLAGS DIF_3STATE = 0x800000;
constexpr FARDIALOGITEMFLAGS DIF_EDITPATH = 0x1000000;
constexpr FARDIALOGITEMFLAGS DIF_LISTWRAPMODE = 0x1000000;
constexpr FARDIALOGITEMFLAGS DIF_NOAUTOCOMPLETE = 0x2000000;
constexpr FARDIALOGITEMFLAGS DIF_LISTAUTOHIGHLIGHT = 0x2000000;
constexpr FARDIALOGITEMFLAGS DIF_LISTNOCLOSE = 0x4000000;
constexpr FARDIALOGITEMFLAGS DIF_EDITPATHEXEC = 0x4000000;
constexpr FARDIALOGITEMFLAGS DIF_HIDDEN = 0x10000000;
constexpr FARDIALOGITEMFLAGS DIF_READONLY = 0x20000000;
constexpr FARDIALOGITEMFLAGS DIF_NOFOCUS = 0x40000000;
constexpr FARDIALOGITEMFLAGS DIF_DISABLE = 0x80000000;
// Needs the full 64-bit field. Kept in a DWORD, 0x100000000 is cut to 0 and the button silently
// stops being the default; DIF_FOCUS, DIF_RIGHTTEXT, DIF_WORDWRAP and DIF_HOMEITEM are lost the
// same way.
constexpr FARDIALOGITEMFLAGS DIF_DEFAULTBUTTON = 0x100000000ULL;
constexpr FARDIALOGITEMFLAGS DIF_FOCUS = 0x200000000ULL;
constexpr FARDIALOGITEMFLAGS DIF_RIGHTTEXT = 0x400000000ULL;
constexpr FARDIALOGITEMFLAGS DIF_WORDWRAP = 0x800000000ULL;
// Bit 37, whereas DIF_WORDWRAP is bit 35; bit 36 has no name here.
constexpr FARDIALOGITEMFLAGS DIF_HOMEITEM = 0x2000000000ULL;

constexpr FARDIALOGFLAGS FDLG_NONE = 0x0;
constexpr FARDIALOGFLAGS FDLG_WARNING = 0x1;
constexpr FARDIALOGFLAGS FDLG_SMALLDIALOG = 0x2;
constexpr FARDIALOGFLAGS FDLG_NODRAWSHADOW = 0x4;
constexpr FARDIALOGFLAGS FDLG_NODRAWPANEL = 0x8;
constexpr FARDIALOGFLAGS FDLG_KEEPCONSOLETITLE = 0x10;
constexpr FARDIALOGFLAGS FDLG_NONMODAL = 0x20;
constexpr FARDIALOGFLAGS FDLG_STAY_ON_TOP = 0x40;

constexpr PANELINFOFLAGS PFLAGS_NONE = 0x0;
// Returned in PanelInfo.Flags, so these are read and tested rather than set. 0x40 and 0x400 are
// unnamed; an unknown bit may be set, which is another reason to test with &.
constexpr PANELINFOFLAGS PFLAGS_SHOWHIDDEN = 0x1;
constexpr PANELINFOFLAGS PFLAGS_HIGHLIGHT = 0x2;
constexpr PANELINFOFLAGS PFLAGS_REVERSESORTORDER = 0x4;
constexpr PANELINFOFLAGS PFLAGS_USESORTGROUPS = 0x8;
constexpr PANELINFOFLAGS PFLAGS_SELECTEDFIRST = 0x10;
constexpr PANELINFOFLAGS PFLAGS_REALNAMES = 0x20;
constexpr PANELINFOFLAGS PFLAGS_PANELLEFT = 0x80;
constexpr PANELINFOFLAGS PFLAGS_DIRECTORIESFIRST = 0x100;
constexpr PANELINFOFLAGS PFLAGS_USECRC32 = 0x200;
constexpr PANELINFOFLAGS PFLAGS_PLUGIN = 0x800;
constexpr PANELINFOFLAGS PFLAGS_VISIBLE = 0x1000;
constexpr PANELINFOFLAGS PFLAGS_FOCUS = 0x2000;
constexpr PANELINFOFLAGS PFLAGS_ALTERNATIVENAMES = 0x4000;
constexpr PANELINFOFLAGS PFLAGS_SHORTCUT = 0x8000;

constexpr FARHELPFLAGS FHELP_NONE = 0x0;
// Zero, so flags & FHELP_SELFHELP is never true. The plugin's own help is what applies when none
// of the other kind bits is set.
constexpr FARHELPFLAGS FHELP_SELFHELP = 0x0;
constexpr FARHELPFLAGS FHELP_FARHELP = 0x1;
constexpr FARHELPFLAGS FHELP_CUSTOMFILE = 0x2;
constexpr FARHELPFLAGS FHELP_CUSTOMPATH = 0x4;
constexpr FARHELPFLAGS FHELP_GUID = 0x8;
constexpr FARHELPFLAGS FHELP_USECONTENTS = 0x40000000;
constexpr FARHELPFLAGS FHELP_NOSHOWERROR = 0x80000000;

// PanelControl's first argument, besides the plugin's own panel handle.
inline const HANDLE PANEL_ACTIVE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
// The cast goes through intptr_t so that -2 is sign-extended to the pointer's width: 0xFFFFFFFE on
// x86 and 0xFFFFFFFFFFFFFFFE on x64. A reinterpret_cast is not a constant expression, hence inline
// const rather than constexpr. PANEL_ACTIVE and PANEL_STOP are both -1, so only the place where
// the value is used tells them apart.
inline const HANDLE PANEL_PASSIVE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2));
// What OpenW returns on the analyse path to stop; elsewhere only NULL means no panel.
inline const HANDLE PANEL_STOP = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

// GUID of the host itself: SCTL_CREATE with it opens FAR's own settings.
inline const UUID FarGuid = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// During macro playback keys arrive with this event type.
const WORD MACRO_KEY_EVENT = 0x8001;

// ---- Records.

struct VersionInfo {
    // Five 4-byte fields, 20 bytes on x86 and x64 alike. Revision is stored before Build, although
    // CheckVersion compares Build first.
    DWORD Major;
    DWORD Minor;
    DWORD Revision;
    DWORD Build;
    VERSION_STAGE Stage;
};

// Takes revision before build, in member order. Both are DWORDs, so swapped arguments compile and
// quietly demand a different host version.
inline VersionInfo MAKEFARVERSION(DWORD major, DWORD minor, DWORD revision, DWORD build, VERSION_STAGE stage) {
    return VersionInfo{major, minor, revision, build, stage};
}

// The host's test of MinFarVersion: build before revision, stage ignored.
inline bool CheckVersion(const VersionInfo& current, const VersionInfo& required) {
    // The first field that differs decides, and later ones are not looked at. With equal major and
    // minor, build 5000 revision 0 meets a requirement of build 4000 revision 9, because 5000 >
    // 4000 settles it before the revisions are compared.
    if (current.Major != required.Major) return current.Major > required.Major;
    if (current.Minor != required.Minor) return current.Minor > required.Minor;
    if (current.Build != required.Build) return current.Build > required.Build;
    // Reached only when major, minor and build are equal. The >= makes an exact match count as
    // sufficient.
    return current.Revision >= required.Revision;
}

struct GlobalInfo {
    // StructSize is a size_t, so what follows moves by pointer width: MinFarVersion starts at 4 on
    // x86 and at 8 on x64.
    size_t StructSize;
    VersionInfo MinFarVersion;
    VersionInfo Version;
    UUID Guid;
    // The record holds pointers, not text. The host reads them after GetGlobalInfoW has returned,
    // so the strings must not live on that call's stack.
    const wchar_t* Title;
    const wchar_t* Description;
    const wchar_t* Author;
    void* Instance;
};

struct PluginMenuItem {
    // Two parallel arrays under one count: Guids[i] identifies the entry shown as Strings[i], so
    // both need Count elements in the same order. The GUID of the entry the user picks comes back
    // in OpenInfo.Guid or ConfigureInfo.Guid.
    const UUID* Guids;
    const wchar_t* const* Strings;
    size_t Count;
};

struct PluginInfo {
    size_t StructSize;
    // On x86, StructSize ends at 4 and this field starts at 8, because 64-bit flags are 8-aligned.
    // The same rule pads the end of the record: Instance ends at 60 and the size is 64.
    PLUGIN_FLAGS Flags;
    PluginMenuItem DiskMenu;
    PluginMenuItem PluginMenu;
    PluginMenuItem PluginConfig;
    const wchar_t* CommandPrefix;
    void* Instance;
};

struct OpenInfo {
    size_t StructSize;
    OPENFROM OpenFrom;
    const UUID* Guid;
    // An integer whose meaning follows OpenFrom. For OPEN_COMMANDLINE it is the address of an
    // OpenCommandLineInfo, so check OpenFrom before casting it to a pointer.
    intptr_t Data;
    void* Instance;
};

struct OpenCommandLineInfo {
    size_t StructSize;
    const wchar_t* CommandLine;
};

struct FarPanelItemFreeInfo {
    size_t StructSize;
    HANDLE hPlugin;
};

// WINAPI is stdcall, where the callee removes the arguments on x86. A function with the default
// convention forced into this type by a cast would unbalance the stack there.
typedef void(WINAPI* FARPANELITEMFREECALLBACK)(void* UserData, const FarPanelItemFreeInfo* Info);

struct UserDataItem {
    // Pairs a pointer of the plugin's with the function that releases it, so the host can drop an
    // item without knowing how its data was allocated.
    void* Data;
    FARPANELITEMFREECALLBACK FreeData;
};

// Names are pointers that must stay valid until FreeFindDataW.
struct PluginPanelItem {
    // Four FILETIMEs take 32 bytes and are only 4-aligned, which puts FileSize at 32 with no
    // padding on either platform.
    FILETIME CreationTime;
    FILETIME LastAccessTime;
    FILETIME LastWriteTime;
    FILETIME ChangeTime;
    // One 64-bit number, where WIN32_FIND_DATAW has two halves. Widen the high half before
    // shifting it: high 1 and low 0 give 4294967296, while a shift by 32 done on a DWORD is
    // undefined.
    unsigned long long FileSize;
    unsigned long long AllocationSize;
    const wchar_t* FileName;
    const wchar_t* AlternateFileName;
    const wchar_t* Description;
    const wchar_t* Owner;
    // An array of CustomColumnNumber string pointers. The array has to stay valid as long as the
    // strings it points to, just like the names.
    const wchar_t* const* CustomColumnData;
    size_t CustomColumnNumber;
    PLUGINPANELITEMFLAGS Flags;
    UserDataItem UserData;
    // Pointer-sized, not a DWORD, so this and the next two fields take 8 bytes each on x64. Assign
    // them one by one; a block copy from a Windows find record would not line up.
    uintptr_t FileAttributes;
    uintptr_t NumberOfLinks;
    uintptr_t CRC32;
    intptr_t Reserved[2];
};

struct InfoPanelLine {
    const wchar_t* Text;
    const wchar_t* Data;
    INFOPANELLINE_FLAGS Flags;
};

struct PanelMode {
    const wchar_t* ColumnTypes;
    const wchar_t* ColumnWidths;
    // No count goes with this array, so nothing in the record bounds it; its length has to agree
    // with the columns named in ColumnTypes.
    const wchar_t* const* ColumnTitles;
    const wchar_t* StatusColumnTypes;
    const wchar_t* StatusColumnWidths;
    PANELMODE_FLAGS Flags;
};

// A virtual key with the Windows control-key bits (LEFT_CTRL_PRESSED, ...).
struct FarKey {
    // Two bytes of padding follow this WORD. Compare keys field by field, since memcmp would
    // compare the padding as well.
    WORD VirtualKeyCode;
    DWORD ControlKeyState;
};

struct KeyBarLabel {
    FarKey Key;
    const wchar_t* Text;
    const wchar_t* LongText;
};

struct KeyBarTitles {
    // The count comes first, then the array; each label carries its own key, so the array is
    // sparse and needs no fixed twelve slots.
    size_t CountLabels;
    KeyBarLabel* Labels;
};

struct OpenPanelInfo {
    // GetOpenPanelInfoW fills this and returns before the host uses it, so strings and arrays it
    // points to must live in the panel or in static storage. The line, description-file and mode
    // arrays each have their count right behind them, and the two must be changed together.
    size_t StructSize;
    HANDLE hPanel;
    OPENPANELINFO_FLAGS Flags;
    const wchar_t* HostFile;
    const wchar_t* CurDir;
    const wchar_t* Format;
    const wchar_t* PanelTitle;
    const InfoPanelLine* InfoLines;
    size_t InfoLinesNumber;
    const wchar_t* const* DescrFiles;
    size_t DescrFilesNumber;
    const PanelMode* PanelModesArray;
    size_t PanelModesNumber;
    intptr_t StartPanelMode;
    OPENPANELINFO_SORTMODES StartSortMode;
    intptr_t StartSortOrder;
    const KeyBarTitles* KeyBar;
    const wchar_t* ShortcutData;
    // On x86 four bytes of padding precede this field: ShortcutData ends at 76 and FreeSize starts
    // at 80.
    unsigned long long FreeSize;
    UserDataItem UserData;
    void* Instance;
};

struct GetFindDataInfo {
    size_t StructSize;
    HANDLE hPanel;
    // PanelItem and ItemsNumber are results: the plugin stores the address and length of its own
    // array here. The host only borrows it and returns both in FreeFindDataInfo.
    PluginPanelItem* PanelItem;
    size_t ItemsNumber;
    OPERATION_MODES OpMode;
    void* Instance;
};

struct FreeFindDataInfo {
    size_t StructSize;
    HANDLE hPanel;
    // The pointer and count GetFindDataW gave out for this listing. Release the array the way it
    // was allocated there, including strings that were allocated separately.
    PluginPanelItem* PanelItem;
    size_t ItemsNumber;
    void* Instance;
};

// The plugin may point DestPath at a folder of its own.
struct GetFilesInfo {
    size_t StructSize;
    HANDLE hPanel;
    PluginPanelItem* PanelItem;
    size_t ItemsNumber;
    BOOL Move;
    // The export takes this record non-const so that this pointer can be replaced. A replacement
    // is read after the call returns, so it must point to storage that outlives the call. The BOOL
    // before it is 4 bytes, which leaves 4 bytes of padding on x64.
    const wchar_t* DestPath;
    OPERATION_MODES OpMode;
    void* Instance;
};

struct PutFilesInfo {
    size_t StructSize;
    HANDLE hPanel;
    // The record is const in PutFilesW, but the items behind this pointer are not, so their Flags
    // can still be changed in place.
    PluginPanelItem* PanelItem;
    size_t ItemsNumber;
    BOOL Move;
    const wchar_t* SrcPath;
    OPERATION_MODES OpMode;
    void* Instance;
};

struct DeleteFilesInfo {
    size_t StructSize;
    HANDLE hPanel;
    PluginPanelItem* PanelItem;
    size_t ItemsNumber;
    OPERATION_MODES OpMode;
    void* Instance;
};

struct SetDirectoryInfo {
    size_t StructSize;
    HANDLE hPanel;
    const wchar_t* Dir;
    // Unused space that has to stay: it holds OpMode at 16 on x86 and 32 on x64.
    intptr_t Reserved;
    OPERATION_MODES OpMode;
    UserDataItem UserData;
    void* Instance;
};

struct MakeDirectoryInfo {
    size_t StructSize;
    HANDLE hPanel;
    // MakeDirectoryW gets its record non-const, so the plugin can put another name here; that
    // string too has to outlive the call.
    const wchar_t* Name;
    OPERATION_MODES OpMode;
    void* Instance;
};

// A key or a mouse event: check Rec.EventType.
struct ProcessPanelInputInfo {
    size_t StructSize;
    HANDLE hPanel;
    // A union underneath: KeyEvent is meaningful only for key events. Keys come as KEY_EVENT,
    // which is 1, or during a macro as MACRO_KEY_EVENT, 0x8001, so a test for KEY_EVENT alone
    // misses the latter. Key releases are records as well, told apart by bKeyDown.
    INPUT_RECORD Rec;
    void* Instance;
};

// Event and Param come before hPanel here.
struct ProcessPanelEventInfo {
    size_t StructSize;
    // Lies where the other panel records keep hPanel. Reading this record through one of their
    // types would take the event number for a handle.
    intptr_t Event;
    void* Param;
    HANDLE hPanel;
    void* Instance;
};

struct ConfigureInfo {
    size_t StructSize;
    const UUID* Guid;
    void* Instance;
};

struct ExitInfo {
    size_t StructSize;
    void* Instance;
};

struct ClosePanelInfo {
    size_t StructSize;
    // The handle ends with this call; whatever the plugin still keeps that refers to the panel
    // must be dropped.
    HANDLE hPanel;
    void* Instance;
};

struct CompareInfo {
    size_t StructSize;
    HANDLE hPanel;
    const PluginPanelItem* Item1;
    const PluginPanelItem* Item2;
    OPENPANELINFO_SORTMODES Mode;
    void* Instance;
};

struct ProcessSynchroEventInfo {
    size_t StructSize;
    intptr_t Event;
    // There is no panel handle in this record. Param is the pointer the plugin itself passed with
    // ACTL_SYNCHRO, so what it points to has to live until this event arrives.
    void* Param;
    void* Instance;
};

struct PanelInfo {
    size_t StructSize;
    HANDLE PluginHandle;
    UUID OwnerGuid;
    PANELINFOFLAGS Flags;
    // Check this before using CurrentItem as an index. The counts are unsigned, so ItemsNumber - 1
    // on a panel with no items wraps round to the largest size_t.
    size_t ItemsNumber;
    size_t SelectedItemsNumber;
    RECT PanelRect;
    size_t CurrentItem;
    size_t TopPanelItem;
    intptr_t ViewMode;
    // PanelType and SortMode are 4 bytes each. On x64 they share one 8-byte slot, at 96 and 100;
    // on x86 they end at 76 and the record is padded to 80.
    PANELINFOTYPE PanelType;
    OPENPANELINFO_SORTMODES SortMode;
};

// FCTL_GET*PANELITEM: the host writes the item and its strings into Item,
// a buffer of Size bytes; the call returns the size it needs.
struct FarGetPluginPanelItem {
    size_t StructSize;
    // The size in bytes of the whole buffer, strings included, so sizeof(PluginPanelItem) is not
    // enough. Ask for the size first, allocate that much aligned for PluginPanelItem, set both
    // sizes, then call again. The item's string pointers lead into the same block and die with it.
    size_t Size;
    PluginPanelItem* Item;
};

struct FarPanelDirectory {
    size_t StructSize;
    const wchar_t* Name;
    const wchar_t* Param;
    UUID PluginId;
    const wchar_t* File;
};

struct PanelRedrawInfo {
    size_t StructSize;
    size_t CurrentItem;
    size_t TopPanelItem;
};

struct FarMenuItem {
    MENUITEMFLAGS Flags;
    const wchar_t* Text;
    FarKey AccelKey;
    // Free for the plugin, for instance to tie an entry to its object, so the meaning of a choice
    // need not depend on its position.
    intptr_t UserData;
    intptr_t Reserved[2];
};

struct FarListItem {
    LISTITEMFLAGS Flags;
    const wchar_t* Text;
    intptr_t UserData;
    intptr_t Reserved;
};

struct FarList {
    size_t StructSize;
    // StructSize is that of FarList itself, not of the array. A FarListItem has no size field of
    // its own, so this count alone bounds Items.
    size_t ItemsNumber;
    FarListItem* Items;
};

struct FarListPos {
    size_t StructSize;
    intptr_t SelectPos;
    intptr_t TopPos;
};

struct FarColor {
    // The 64-bit flags lead, followed by four 4-byte fields: 8 + 16 = 24 on both platforms,
    // without padding.
    FARCOLORFLAGS Flags;
    COLORREF ForegroundColor;
    COLORREF BackgroundColor;
    COLORREF UnderlineColor;
    DWORD Reserved;
};

struct FAR_CHAR_INFO {
    // Two 2-byte characters and an int make 8 bytes, so Attributes is aligned at 8. A cell is 32
    // bytes against 4 for the Windows CHAR_INFO, so a console buffer can't be passed as VBuf.
    wchar_t Char;
    wchar_t Reserved0;
    int Reserved1;
    FarColor Attributes;
};

// The host copies the items in DialogInit and never writes back: read the
// results with DM_GETCHECK, DM_GETCONSTTEXTPTR or DM_GETTEXT before DialogFree.
struct FarDialogItem {
    FARDIALOGITEMTYPES Type;
    intptr_t X1;
    intptr_t Y1;
    intptr_t X2;
    intptr_t Y2;
    union {
        // The members of the union overlay each other and Type decides which is read: Selected for
        // check boxes and radio buttons, ListItems for lists and combo boxes, VBuf for a user
        // control. Filling a second one overwrites the first.
        intptr_t Selected;
        FarList* ListItems;
        FAR_CHAR_INFO* VBuf;
        intptr_t Reserved0;
    };
    const wchar_t* History;
    const wchar_t* Mask;
    FARDIALOGITEMFLAGS Flags;
    const wchar_t* Data;
    size_t MaxLength;  // for edits; 0 is unlimited
    intptr_t UserData;
    intptr_t Reserved[2];
};

// DM_GETTEXT and DM_SETTEXT; PtrLength counts characters without the 0.
struct FarDialogItemData {
    size_t StructSize;
    // A buffer for reading needs one character more than this: for three characters of text
    // PtrLength is 3 and the buffer holds 4 wchar_t, or 8 bytes.
    size_t PtrLength;
    wchar_t* PtrData;
};

struct FarSettingsCreate {
    size_t StructSize;
    // The GUID goes in and Handle comes out. The GUID is stored by value, 16 bytes, not as a
    // pointer as in the service calls.
    UUID Guid;
    HANDLE Handle;
};

struct FarSettingsItem {
    size_t StructSize;
    // The key the value lies in: 0 for the top, otherwise a number the subkey commands returned.
    // It is not a handle and is not freed separately.
    size_t Root;
    const wchar_t* Name;
    // Picks the union member: Number for FST_QWORD, String for FST_STRING, Data for FST_DATA. Set
    // it before reading too, as it tells the host which kind is wanted. After a read, String and
    // Data.Data point into the host's memory, so copy what is to be kept before SCTL_FREE.
    FARSETTINGSTYPES Type;
    union {
        unsigned long long Number;
        const wchar_t* String;
        struct {
            size_t Size;
            const void* Data;
        } Data;
    };
};

struct FarSettingsValue {
    size_t StructSize;
    size_t Root;
    const wchar_t* Value;
};

struct FarSettingsName {
    const wchar_t* Name;
    // Separates subkeys, FST_SUBKEY, from values, so a loop over an enumeration has to look at it
    // before asking for a value by Name.
    FARSETTINGSTYPES Type;
};

// SCTL_ENUM: the host fills Count and Items, valid until the handle is freed.
struct FarSettingsEnum {
    size_t StructSize;
    size_t Root;
    size_t Count;
    const FarSettingsName* Items;
};

struct ProgressValue {
    size_t StructSize;
    // On x86 four bytes of padding follow StructSize, so the record is 24 bytes and this field
    // lies at 8 on both platforms.
    unsigned long long Completed;
    unsigned long long Total;
};

// ---- The services the host hands over in SetStartupInfoW. Those the plugin
// calls are typed; the others keep their slots so that the layout is the host's.

typedef intptr_t(WINAPI* FARWINDOWPROC)(HANDLE hDlg, intptr_t Msg, intptr_t Param1, void* Param2);

// BreakKeys has no count: the list ends with an entry whose VirtualKeyCode is 0, and without it
// the host reads on past the array. The menu's result is the index of the chosen item, or negative
// if it was cancelled.
typedef intptr_t(WINAPI* FARAPIMENU)(const UUID* PluginId, const UUID* Id, intptr_t X, intptr_t Y,
                                     intptr_t MaxHeight, FARMENUFLAGS Flags, const wchar_t* Title,
                                     const wchar_t* Bottom, const wchar_t* HelpTopic, const FarKey* BreakKeys,
                                     intptr_t* BreakCode, const FarMenuItem* Item, size_t ItemsNumber);
// The first string is the title and the last ButtonsNumber strings are buttons, all counted in
// ItemsNumber. A title, one line of text and two own buttons give ItemsNumber 4 and ButtonsNumber
// 2. With an FMSG_MB_ value the host supplies the buttons and ButtonsNumber is 0.
typedef intptr_t(WINAPI* FARAPIMESSAGE)(const UUID* PluginId, const UUID* Id, FARMESSAGEFLAGS Flags,
                                        const wchar_t* HelpTopic, const wchar_t* const* Items, size_t ItemsNumber,
                                        intptr_t ButtonsNumber);
// The returned text belongs to the host: don't write to it or free it.
typedef const wchar_t*(WINAPI* FARAPIGETMSG)(const UUID* PluginId, intptr_t MsgId);
typedef intptr_t(WINAPI* FARAPIPANELCONTROL)(HANDLE hPanel, FILE_CONTROL_COMMANDS Command, intptr_t Param1,
                                             void* Param2);
typedef HANDLE(WINAPI* FARAPISAVESCREEN)(intptr_t X1, intptr_t Y1, intptr_t X2, intptr_t Y2);
typedef void(WINAPI* FARAPIRESTORESCREEN)(HANDLE hScreen);
typedef BOOL(WINAPI* FARAPISHOWHELP)(const wchar_t* ModuleName, const wchar_t* Topic, FARHELPFLAGS Flags);
typedef intptr_t(WINAPI* FARAPIADVCONTROL)(const UUID* PluginId, ADVANCED_CONTROL_COMMANDS Command, intptr_t Param1,
                                           void* Param2);
typedef intptr_t(WINAPI* FARAPIINPUTBOX)(const UUID* PluginId, const UUID* Id, const wchar_t* Title,
                                         const wchar_t* SubTitle, const wchar_t* HistoryName, const wchar_t* SrcText,
                                         wchar_t* DestText, size_t DestSize, const wchar_t* HelpTopic,
                                         INPUTBOXFLAGS Flags);
// DialogInit only builds the dialog; DialogRun shows it, and DialogFree must follow even when the
// user cancels. Failure is reported as INVALID_HANDLE_VALUE, so a test for NULL misses it. An
// item's index in Item is what messages later use as Param1, so inserting an item renumbers those
// after it.
typedef HANDLE(WINAPI* FARAPIDIALOGINIT)(const UUID* PluginId, const UUID* Id, intptr_t X1, intptr_t Y1, intptr_t X2,
                                         intptr_t Y2, const wchar_t* HelpTopic, const FarDialogItem* Item,
                                         size_t ItemsNumber, intptr_t Reserved, FARDIALOGFLAGS Flags,
                                         FARWINDOWPROC DlgProc, void* Param);
// Returns the index of the item that closed the dialog, or -1 when it was cancelled. Zero is a
// valid index, so don't treat the result as a truth value.
typedef intptr_t(WINAPI* FARAPIDIALOGRUN)(HANDLE hDlg);
typedef void(WINAPI* FARAPIDIALOGFREE)(HANDLE hDlg);
typedef intptr_t(WINAPI* FARAPISENDDLGMESSAGE)(HANDLE hDlg, intptr_t Msg, intptr_t Param1, void* Param2);
// Same signature as SendDlgMessage but a different role: a dialog procedure passes on here what it
// doesn't handle. Passing it to SendDlgMessage instead would call the same procedure again without
// end.
typedef intptr_t(WINAPI* FARAPIDEFDLGPROC)(HANDLE hDlg, intptr_t Msg, intptr_t Param1, void* Param2);
typedef intptr_t(WINAPI* FARAPISETTINGSCONTROL)(HANDLE hHandle, FAR_SETTINGS_CONTROL_COMMANDS Command,
                                                intptr_t Param1, void* Param2);
// Drops a saved screen without drawing it. A handle from SaveScreen goes either here or to
// RestoreScreen, once.
typedef void(WINAPI* FARAPIFREESCREEN)(HANDLE hScreen);

typedef int(WINAPI* FARSTDLSTRICMP)(const wchar_t* s1, const wchar_t* s2);
typedef int(WINAPI* FARSTDLSTRNICMP)(const wchar_t* s1, const wchar_t* s2, intptr_t n);
typedef const wchar_t*(WINAPI* FARSTDPOINTTONAME)(const wchar_t* Path);
typedef BOOL(WINAPI* FARSTDADDENDSLASH)(wchar_t* Path);
typedef size_t(WINAPI* FARSTDINPUTRECORDTONAME)(const INPUT_RECORD* Key, wchar_t* KeyText, size_t Size);

// The host's helper functions: 49 pointers after StructSize.
struct FarStandardFunctions {
    size_t StructSize;
    // An untyped slot has to be given its function type before it can be called. None may be
    // removed or moved, since the position is what finds the host's function.
    void* atoi;
    void* atoi64;
    void* itoa;
    void* itoa64;
    void* sprintf;
    void* sscanf;
    void* qsort;
    void* bsearch;
    void* snprintf;
    void* LIsLower;
    void* LIsUpper;
    void* LIsAlpha;
    void* LIsAlphanum;
    void* LUpper;
    void* LLower;
    void* LUpperBuf;
    void* LLowerBuf;
    void* LStrupr;
    void* LStrlwr;
    // The 20th pointer, so its offset is one size field and 19 pointers: 4 + 19 * 4 = 80 on x86
    // and 8 + 19 * 8 = 160 on x64.
    FARSTDLSTRICMP LStricmp;
    FARSTDLSTRNICMP LStrnicmp;
    void* Unquote;
    void* LTrim;
    void* RTrim;
    void* Trim;
    void* TruncStr;
    void* TruncPathStr;
    void* QuoteSpaceOnly;
    FARSTDPOINTTONAME PointToName;
    void* GetPathRoot;
    FARSTDADDENDSLASH AddEndSlash;
    void* CopyToClipboard;
    void* PasteFromClipboard;
    FARSTDINPUTRECORDTONAME FarInputRecordToName;
    void* FarNameToInputRecord;
    void* XLat;
    void* GetFileOwner;
    void* GetNumberOfLinks;
    void* FarRecursiveSearch;
    void* MkTemp;
    void* ProcessName;
    void* MkLink;
    void* ConvertPath;
    void* GetReparsePointInfo;
    void* GetCurrentDirectory;
    void* FormatFileSize;
    void* FarClock;
    void* CompareStrings;
    void* DetectCodePage;
};

// The host builds both tables on its stack: copy them, and point the copy's
// FSF at the copied table.
struct PluginStartupInfo {
    // All 35 fields are pointer-sized, which gives 140 and 280 bytes without padding. One slot too
    // many or too few would make the plugin call a neighbouring service with the wrong arguments.
    size_t StructSize;
    const wchar_t* ModuleName;
    FARAPIMENU Menu;
    FARAPIMESSAGE Message;
    FARAPIGETMSG GetMsg;
    FARAPIPANELCONTROL PanelControl;
    FARAPISAVESCREEN SaveScreen;
    FARAPIRESTORESCREEN RestoreScreen;
    void* GetDirList;
    void* GetPluginDirList;
    void* FreeDirList;
    void* FreePluginDirList;
    void* Viewer;
    void* Editor;
    void* Text;
    void* EditorControl;
    FarStandardFunctions* FSF;
    FARAPISHOWHELP ShowHelp;
    FARAPIADVCONTROL AdvControl;
    FARAPIINPUTBOX InputBox;
    void* ColorDialog;
    FARAPIDIALOGINIT DialogInit;
    FARAPIDIALOGRUN DialogRun;
    FARAPIDIALOGFREE DialogFree;
    FARAPISENDDLGMESSAGE SendDlgMessage;
    FARAPIDEFDLGPROC DefDlgProc;
    void* ViewerControl;
    void* PluginsControl;
    void* FileFilterControl;
    void* RegExpControl;
    void* MacroControl;
    FARAPISETTINGSCONTROL SettingsControl;
    const void* Private;
    void* Instance;
    FARAPIFREESCREEN FreeScreen;
};

// ---- Layout checks, from the host's own records measured with this compiler.

#define FAR3_ABI(x86, x64) (sizeof(void*) == 4 ? (size_t)(x86) : (size_t)(x64))
// Both numbers are written out and the pointer size picks one, so a build checks only its own
// platform. After a change to a record, build for x86 and for x64.
#define FAR3_SIZE(type, x86, x64) static_assert(sizeof(type) == FAR3_ABI(x86, x64), #type)
// A size check alone misses two swapped fields of equal size; the offset catches them. The text
// pieces join, so a failure names the field, for example GlobalInfo.Title.
#define FAR3_AT(type, field, x86, x64) \
    static_assert(offsetof(type, field) == FAR3_ABI(x86, x64), #type "." #field)

FAR3_SIZE(VersionInfo, 20, 20);
FAR3_AT(VersionInfo, Stage, 16, 16);
// On x86 this adds up as 4 + 20 + 20 + 16 + 4 * 4 = 76, and on x64 as 8 + 20 + 20 + 16 + 4 * 8 =
// 96.
FAR3_SIZE(GlobalInfo, 76, 96);
FAR3_AT(GlobalInfo, MinFarVersion, 4, 8);
FAR3_AT(GlobalInfo, Version, 24, 28);
FAR3_AT(GlobalInfo, Guid, 44, 48);
FAR3_AT(GlobalInfo, Title, 60, 64);
FAR3_AT(GlobalInfo, Author, 68, 80);
FAR3_AT(GlobalInfo, Instance, 72, 88);
FAR3_SIZE(PluginMenuItem, 12, 24);
FAR3_SIZE(PluginInfo, 64, 104);
FAR3_AT(PluginInfo, Flags, 8, 8);
FAR3_AT(PluginInfo, DiskMenu, 16, 16);
FAR3_AT(PluginInfo, PluginMenu, 28, 40);
FAR3_AT(PluginInfo, PluginConfig, 40, 64);
FAR3_AT(PluginInfo, CommandPrefix, 52, 88);
FAR3_AT(PluginInfo, Instance, 56, 96);
FAR3_SIZE(OpenInfo, 20, 40);
FAR3_AT(OpenInfo, OpenFrom, 4, 8);
FAR3_AT(OpenInfo, Guid, 8, 16);
FAR3_AT(OpenInfo, Data, 12, 24);
FAR3_SIZE(OpenCommandLineInfo, 8, 16);
FAR3_SIZE(UserDataItem, 8, 16);
FAR3_SIZE(FarPanelItemFreeInfo, 8, 16);
// On x86 Reserved ends at 108 and the 8-aligned members round the size up to 112. That rounding
// matters because items are passed as arrays: a wrong size would garble every item after the
// first.
FAR3_SIZE(PluginPanelItem, 112, 160);
FAR3_AT(PluginPanelItem, ChangeTime, 24, 24);
FAR3_AT(PluginPanelItem, FileSize, 32, 32);
FAR3_AT(PluginPanelItem, AllocationSize, 40, 40);
FAR3_AT(PluginPanelItem, FileName, 48, 48);
FAR3_AT(PluginPanelItem, AlternateFileName, 52, 56);
FAR3_AT(PluginPanelItem, Description, 56, 64);
FAR3_AT(PluginPanelItem, Owner, 60, 72);
FAR3_AT(PluginPanelItem, CustomColumnNumber, 68, 88);
FAR3_AT(PluginPanelItem, Flags, 72, 96);
FAR3_AT(PluginPanelItem, UserData, 80, 104);
FAR3_AT(PluginPanelItem, FileAttributes, 88, 120);
FAR3_AT(PluginPanelItem, NumberOfLinks, 92, 128);
FAR3_AT(PluginPanelItem, CRC32, 96, 136);
FAR3_AT(PluginPanelItem, Reserved, 100, 144);
FAR3_SIZE(InfoPanelLine, 16, 24);
FAR3_AT(InfoPanelLine, Flags, 8, 16);
FAR3_SIZE(PanelMode, 32, 48);
FAR3_AT(PanelMode, Flags, 24, 40);
FAR3_SIZE(FarKey, 8, 8);
FAR3_AT(FarKey, ControlKeyState, 4, 4);
FAR3_SIZE(KeyBarLabel, 16, 24);
FAR3_SIZE(KeyBarTitles, 8, 16);
FAR3_SIZE(OpenPanelInfo, 104, 176);
FAR3_AT(OpenPanelInfo, hPanel, 4, 8);
FAR3_AT(OpenPanelInfo, Flags, 8, 16);
FAR3_AT(OpenPanelInfo, CurDir, 20, 32);
FAR3_AT(OpenPanelInfo, InfoLines, 32, 56);
FAR3_AT(OpenPanelInfo, InfoLinesNumber, 36, 64);
FAR3_AT(OpenPanelInfo, PanelModesArray, 48, 88);
FAR3_AT(OpenPanelInfo, StartPanelMode, 56, 104);
FAR3_AT(OpenPanelInfo, StartSortMode, 60, 112);
FAR3_AT(OpenPanelInfo, StartSortOrder, 64, 120);
FAR3_AT(OpenPanelInfo, KeyBar, 68, 128);
FAR3_AT(OpenPanelInfo, ShortcutData, 72, 136);
FAR3_AT(OpenPanelInfo, FreeSize, 80, 144);
FAR3_AT(OpenPanelInfo, UserData, 88, 152);
FAR3_AT(OpenPanelInfo, Instance, 96, 168);
FAR3_SIZE(GetFindDataInfo, 32, 48);
FAR3_AT(GetFindDataInfo, PanelItem, 8, 16);
FAR3_AT(GetFindDataInfo, ItemsNumber, 12, 24);
FAR3_AT(GetFindDataInfo, OpMode, 16, 32);
FAR3_AT(GetFindDataInfo, Instance, 24, 40);
FAR3_SIZE(FreeFindDataInfo, 20, 40);
FAR3_AT(FreeFindDataInfo, ItemsNumber, 12, 24);
FAR3_SIZE(GetFilesInfo, 40, 64);
FAR3_AT(GetFilesInfo, Move, 16, 32);
FAR3_AT(GetFilesInfo, DestPath, 20, 40);
FAR3_AT(GetFilesInfo, OpMode, 24, 48);
FAR3_AT(GetFilesInfo, Instance, 32, 56);
FAR3_SIZE(PutFilesInfo, 40, 64);
FAR3_AT(PutFilesInfo, SrcPath, 20, 40);
FAR3_AT(PutFilesInfo, OpMode, 24, 48);
FAR3_SIZE(DeleteFilesInfo, 32, 48);
FAR3_AT(DeleteFilesInfo, OpMode, 16, 32);
FAR3_SIZE(SetDirectoryInfo, 40, 64);
FAR3_AT(SetDirectoryInfo, OpMode, 16, 32);
FAR3_AT(SetDirectoryInfo, UserData, 24, 40);
FAR3_SIZE(MakeDirectoryInfo, 32, 40);
FAR3_AT(MakeDirectoryInfo, OpMode, 16, 24);
FAR3_SIZE(ProcessPanelInputInfo, 32, 48);
FAR3_AT(ProcessPanelInputInfo, Rec, 8, 16);
// Reaches into the Windows record, so the nested key fields are pinned along with the plugin's
// own.
FAR3_AT(ProcessPanelInputInfo, Rec.Event.KeyEvent.bKeyDown, 12, 20);
FAR3_AT(ProcessPanelInputInfo, Rec.Event.KeyEvent.wVirtualKeyCode, 18, 26);
FAR3_AT(ProcessPanelInputInfo, Rec.Event.KeyEvent.dwControlKeyState, 24, 32);
// An INPUT_RECORD is 20 bytes. On x64 it ends at 36 and four bytes of padding bring this pointer
// to 40; on x86 it follows at once at 28.
FAR3_AT(ProcessPanelInputInfo, Instance, 28, 40);
FAR3_SIZE(ProcessPanelEventInfo, 20, 40);
FAR3_AT(ProcessPanelEventInfo, hPanel, 12, 24);
FAR3_SIZE(ConfigureInfo, 12, 24);
FAR3_AT(ConfigureInfo, Guid, 4, 8);
FAR3_SIZE(ExitInfo, 8, 16);
FAR3_SIZE(ClosePanelInfo, 12, 24);
FAR3_SIZE(CompareInfo, 24, 48);
FAR3_AT(CompareInfo, Mode, 16, 32);
FAR3_SIZE(ProcessSynchroEventInfo, 16, 32);
FAR3_SIZE(PanelInfo, 80, 104);
FAR3_AT(PanelInfo, OwnerGuid, 8, 16);
FAR3_AT(PanelInfo, Flags, 24, 32);
FAR3_AT(PanelInfo, ItemsNumber, 32, 40);
FAR3_AT(PanelInfo, SelectedItemsNumber, 36, 48);
FAR3_AT(PanelInfo, PanelRect, 40, 56);
FAR3_AT(PanelInfo, CurrentItem, 56, 72);
FAR3_AT(PanelInfo, TopPanelItem, 60, 80);
FAR3_AT(PanelInfo, ViewMode, 64, 88);
FAR3_AT(PanelInfo, PanelType, 68, 96);
FAR3_AT(PanelInfo, SortMode, 72, 100);
FAR3_SIZE(FarGetPluginPanelItem, 12, 24);
FAR3_SIZE(FarPanelDirectory, 32, 48);
FAR3_AT(FarPanelDirectory, PluginId, 12, 24);
FAR3_AT(FarPanelDirectory, File, 28, 40);
FAR3_SIZE(PanelRedrawInfo, 12, 24);
FAR3_SIZE(FarMenuItem, 32, 48);
FAR3_AT(FarMenuItem, Text, 8, 8);
FAR3_AT(FarMenuItem, AccelKey, 12, 16);
FAR3_AT(FarMenuItem, UserData, 20, 24);
FAR3_AT(FarMenuItem, Reserved, 24, 32);
FAR3_SIZE(FarListItem, 24, 32);
FAR3_AT(FarListItem, UserData, 12, 16);
FAR3_SIZE(FarList, 12, 24);
FAR3_SIZE(FarListPos, 12, 24);
FAR3_SIZE(FarColor, 24, 24);
FAR3_AT(FarColor, BackgroundColor, 12, 12);
FAR3_SIZE(FAR_CHAR_INFO, 32, 32);
FAR3_AT(FAR_CHAR_INFO, Attributes, 8, 8);
// On x86 Reserved ends at 60 and the 64-bit Flags round the size up to 64. On x64 the 4-byte Type
// is followed by padding, which is why X1 is at 8.
FAR3_SIZE(FarDialogItem, 64, 112);
FAR3_AT(FarDialogItem, X1, 4, 8);
FAR3_AT(FarDialogItem, Y2, 16, 32);
FAR3_AT(FarDialogItem, Selected, 20, 40);
FAR3_AT(FarDialogItem, History, 24, 48);
FAR3_AT(FarDialogItem, Mask, 28, 56);
FAR3_AT(FarDialogItem, Flags, 32, 64);
FAR3_AT(FarDialogItem, Data, 40, 72);
FAR3_AT(FarDialogItem, MaxLength, 44, 80);
FAR3_AT(FarDialogItem, UserData, 48, 88);
FAR3_AT(FarDialogItem, Reserved, 52, 96);
FAR3_SIZE(FarDialogItemData, 12, 24);
FAR3_SIZE(FarSettingsCreate, 24, 32);
FAR3_AT(FarSettingsCreate, Guid, 4, 8);
FAR3_AT(FarSettingsCreate, Handle, 20, 24);
FAR3_SIZE(FarSettingsItem, 24, 48);
FAR3_AT(FarSettingsItem, Type, 12, 24);
FAR3_AT(FarSettingsItem, Number, 16, 32);
// Checks the pointer inside the nested struct. That pair is 8 bytes on x86, no larger than Number,
// but 16 on x64, and so sets the union's size there.
FAR3_AT(FarSettingsItem, Data.Data, 20, 40);
FAR3_SIZE(FarSettingsValue, 12, 24);
FAR3_SIZE(FarSettingsName, 8, 16);
FAR3_SIZE(FarSettingsEnum, 16, 32);
FAR3_AT(FarSettingsEnum, Items, 12, 24);
FAR3_SIZE(ProgressValue, 24, 24);
FAR3_AT(ProgressValue, Completed, 8, 8);
FAR3_SIZE(FarStandardFunctions, 200, 400);
FAR3_AT(FarStandardFunctions, snprintf, 36, 72);
FAR3_AT(FarStandardFunctions, LStricmp, 80, 160);
FAR3_AT(FarStandardFunctions, PointToName, 116, 232);
FAR3_AT(FarStandardFunctions, AddEndSlash, 124, 248);
FAR3_AT(FarStandardFunctions, FarInputRecordToName, 136, 272);
FAR3_AT(FarStandardFunctions, ProcessName, 164, 328);
FAR3_AT(FarStandardFunctions, DetectCodePage, 196, 392);
FAR3_SIZE(PluginStartupInfo, 140, 280);
FAR3_AT(PluginStartupInfo, Menu, 8, 16);
FAR3_AT(PluginStartupInfo, PanelControl, 20, 40);
FAR3_AT(PluginStartupInfo, FreePluginDirList, 44, 88);
FAR3_AT(PluginStartupInfo, FSF, 64, 128);
FAR3_AT(PluginStartupInfo, AdvControl, 72, 144);
FAR3_AT(PluginStartupInfo, DialogInit, 84, 168);
FAR3_AT(PluginStartupInfo, SendDlgMessage, 96, 192);
FAR3_AT(PluginStartupInfo, SettingsControl, 124, 248);
FAR3_AT(PluginStartupInfo, Instance, 132, 264);
FAR3_AT(PluginStartupInfo, FreeScreen, 136, 272);

#undef FAR3_AT
#undef FAR3_SIZE
#undef FAR3_ABI

}  // namespace far3

// ---- The exports: plain names (a .def file), stdcall, one record each.
extern "C" {
// Called before SetStartupInfoW, so the host's services are not yet available while this record is
// filled. In these prototypes a non-const record is one the plugin may write to.
void WINAPI GetGlobalInfoW(far3::GlobalInfo* Info);
void WINAPI SetStartupInfoW(const far3::PluginStartupInfo* Info);
void WINAPI GetPluginInfoW(far3::PluginInfo* Info);
HANDLE WINAPI OpenW(const far3::OpenInfo* Info);  // NULL: no panel
void WINAPI ClosePanelW(const far3::ClosePanelInfo* Info);
void WINAPI GetOpenPanelInfoW(far3::OpenPanelInfo* Info);
intptr_t WINAPI GetFindDataW(far3::GetFindDataInfo* Info);
void WINAPI FreeFindDataW(const far3::FreeFindDataInfo* Info);
intptr_t WINAPI GetFilesW(far3::GetFilesInfo* Info);            // 1, 0, or -1 cancelled
intptr_t WINAPI PutFilesW(const far3::PutFilesInfo* Info);      // 1 or 2, 0, or -1 cancelled
intptr_t WINAPI DeleteFilesW(const far3::DeleteFilesInfo* Info);
intptr_t WINAPI SetDirectoryW(const far3::SetDirectoryInfo* Info);
intptr_t WINAPI MakeDirectoryW(far3::MakeDirectoryInfo* Info);
intptr_t WINAPI ProcessPanelInputW(const far3::ProcessPanelInputInfo* Info);  // nonzero: handled
intptr_t WINAPI ProcessPanelEventW(const far3::ProcessPanelEventInfo* Info);
intptr_t WINAPI ProcessSynchroEventW(const far3::ProcessSynchroEventInfo* Info);
intptr_t WINAPI CompareW(const far3::CompareInfo* Info);
intptr_t WINAPI ConfigureW(const far3::ConfigureInfo* Info);
// The last call: the copied service pointers are not to be used after it returns.
void WINAPI ExitFARW(const far3::ExitInfo* Info);
}
