// The one interface through which the shared code reaches its host: message
// boxes, menus, dialogs described as records, the panel requests, the
// confirmation settings, the plugin's own settings, the console title and
// the host's text, in the form core/text_form.h names. Each host layer
// implements it, sets CurrentHost and the text's form at start-up; nothing
// above this header knows which host runs it.
#pragma once

#include <windows.h>

#include "core/arrays.h"
#include "core/string.h"
#include "host/box_kinds.h"
#include "host/panel_item.h"

// Message box flags.
enum : DWORD {
    BOX_WARNING = 0x0001,
    BOX_KEEPBACKGROUND = 0x0002,
    // Drawn lower than the middle, where a host can.
    BOX_DOWN = 0x0004,
    BOX_LEFTALIGN = 0x0008,
    // A button set of the host's own, by number: 1 Ok, 2 Ok and Cancel,
    // 3 Abort, Retry and Ignore, 4 Yes and No, 5 Yes, No and Cancel,
    // 6 Retry and Cancel.
    BOX_BUTTONS_MASK = 0x000F0000,
    BOX_BUTTONS_OK = 0x00010000,
};

// Dialog flags.
enum : DWORD {
    DIALOG_WARNING = 0x0001,  // the host's warning colours, as its own questions have
};

// Menu flags.
enum : DWORD {
    MENU_WRAPMODE = 0x0001,
    MENU_AUTOHIGHLIGHT = 0x0002,
};

// A key as the shared code names it: the virtual key code in the low word
// and these bits above it.
enum : int {
    KEY_CTRL = 0x10000,
    KEY_ALT = 0x20000,
    KEY_SHIFT = 0x40000,
};

struct MenuLine {
    char Text[128];
    int Selected;
    int Checked;
    int Separator;
};

enum DialogItemType {
    DLG_TEXT,
    DLG_SINGLEBOX,
    DLG_DOUBLEBOX,
    DLG_EDIT,
    DLG_FIXEDIT,
    DLG_BUTTON,
    DLG_CHECKBOX,
};

// Dialog item flags.
enum : DWORD {
    DLGF_SEPARATOR = 0x0001,  // a text drawn as a line across the frame
    DLGF_CENTERGROUP = 0x0002,
    DLGF_HISTORY = 0x0004,
    DLGF_MASKEDIT = 0x0008,
};

// The longest text of a dialog item, in characters.
enum { DIALOG_TEXT_COLUMNS = 510 };

// One item of a dialog. After the dialog closes, the host has written what
// the user left in Data and Selected back into it.
struct DialogRecord {
    int Type;  // DialogItemType
    int X1;
    int Y1;
    int X2;
    int Y2;
    int Focus;
    int Selected;
    const char* History;  // with DLGF_HISTORY
    const char* Mask;     // with DLGF_MASKEDIT
    DWORD Flags;
    int DefaultButton;
    // DIALOG_TEXT_COLUMNS characters in any text form: UTF-8 takes up to
    // three bytes for each.
    char Data[DIALOG_TEXT_COLUMNS * 3 + 2];
};

// A panel request names a panel of the plugin's own by the handle the host
// holds for it, or the host's active panel with ACTIVE_PANEL.
constexpr void* ACTIVE_PANEL = nullptr;

enum PanelRequest {
    PANEL_UPDATE,  // read the items again, keeping the selection
    PANEL_REDRAW,
    PANEL_UPDATE_OTHER,
    PANEL_REDRAW_OTHER,
    PANEL_CLOSE,
};

// The panel beside the one named.
struct OtherPanel {
    bool hostFolder;  // one of the host's own file panels, not a plugin's
    String folder;    // its folder, in host text
    bool hasCurrent;
    PanelItem current;  // the item under its cursor

    OtherPanel() : hostFolder(false), hasCurrent(false) {}
};

// The host's own Confirmations settings that the plugin follows.
enum Confirmation {
    CONFIRM_COPY_OVERWRITE,
    CONFIRM_MOVE_OVERWRITE,
    CONFIRM_DELETE,
    CONFIRM_INTERRUPT,  // Esc during an operation
};

// What a host's taskbar button shows of a running operation.
enum TaskbarState {
    TASKBAR_NONE,
    TASKBAR_NORMAL,
    TASKBAR_ERROR,  // a failure box is up
};

class HostInterface {
public:
    // The text of a language-file message.
    virtual const char* GetMsg(int id) = 0;
    // Each box, menu and dialog names its kind first; a host without window
    // ids ignores it.
    // lines: the title, the body, then buttonCount buttons. Result: the
    // chosen button, -1 on Esc.
    virtual int Message(BoxKind kind, DWORD flags, const char* helpTopic, const char* const* lines, int lineCount,
                        int buttonCount) = 0;
    // breakKeys end with 0; breakCode gets the position of the key that
    // closed the menu, else -1. Result: the chosen line, -1 on Esc.
    virtual int Menu(BoxKind kind, int x, int y, int maxHeight, DWORD flags, const char* title, const char* bottom,
                     const char* helpTopic, const int* breakKeys, int* breakCode, const MenuLine* lines,
                     int lineCount) = 0;
    // A dialog of width by height, centred. Result: the index of the item
    // that closed it, -1 on Esc.
    virtual int Dialog(BoxKind kind, DWORD flags, int width, int height, const char* helpTopic, DialogRecord* items,
                       int count) = 0;

    virtual bool Panel(void* panel, PanelRequest request) = 0;
    // False for a panel without items or with the cursor on none.
    virtual bool GetCurrentItem(void* panel, PanelItem& item) = 0;
    virtual bool GetOtherPanel(void* panel, OtherPanel& other) = 0;
    // The items the user selected on the panel beside the one named, in the
    // panel's order; none when nothing is selected there.
    virtual void GetOtherSelection(void* panel, PtrArray<PanelItem>& selected) = 0;
    // Whether the host shows this panel of the plugin's own as its active
    // one; false for a panel it does not show.
    virtual bool IsActivePanel(void* panel) = 0;

    // Whether the host asks for the confirmation; one that cannot tell asks.
    virtual bool Confirms(Confirmation which) = 0;
    virtual DWORD ReadSetting(const char* name, DWORD defaultValue) = 0;
    virtual void WriteSetting(const char* name, DWORD value) = 0;

    // The console window's title.
    virtual void SetTitle(const char* title) = 0;
    // The progress of the running operation, done of total, from the same
    // figure as the title; a host without a taskbar button ignores it.
    virtual void SetProgress(TaskbarState, ULONGLONG, ULONGLONG) {}

protected:
    constexpr HostInterface() {}
    // Never deleted through this interface: a host's object lives as long as the module.
    ~HostInterface() = default;
};

extern HostInterface* CurrentHost;

const char* GetMsg(int id);
