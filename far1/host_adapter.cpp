/*
 * Turns the shared code's calls on HostInterface into calls through the 1.70 service table, and
 * the host's panel items into shared ones. HostServices must be filled before UseFar1Host, which
 * builds the registry path and then points CurrentHost at the single static Adapter. Menus and
 * dialogs go out through temporary arrays of host records that are freed before the call returns;
 * a dialog's results are copied back first. Panel queries start from a zeroed PanelInfo and copy
 * what they need through ItemFromHost, which the panel records code uses too.
 */
#include "far1/host_adapter.h"

#include <string.h>

#include "core/format.h"
#include "core/mem.h"
#include "core/text_form.h"
#include "far1/far_services.h"
#include "far1/keys.h"

namespace {

struct FlagPair {
    DWORD shared;
    DWORD host;
};

// A shared bit without a row in the table is dropped silently, so a new flag needs a row to reach
// the host. BOX_WARNING with BOX_DOWN gives 0x1 | 0x8 = 0x9.
DWORD HostFlags(DWORD flags, const FlagPair* pairs, int count) {
    DWORD result = 0;
    for (int i = 0; i < count; ++i)
        if (flags & pairs[i].shared) result |= pairs[i].host;
    return result;
}

const FlagPair BoxFlags[] = {
    {BOX_WARNING, FMSG_WARNING},
    {BOX_KEEPBACKGROUND, FMSG_KEEPBACKGROUND},
    {BOX_DOWN, FMSG_DOWN},
    {BOX_LEFTALIGN, FMSG_LEFTALIGN},
};

const FlagPair DialogFlags[] = {
    {DIALOG_WARNING, FDLG_WARNING},
};

const FlagPair MenuFlags[] = {
    {MENU_WRAPMODE, FMENU_WRAPMODE},
    {MENU_AUTOHIGHLIGHT, FMENU_AUTOHIGHLIGHT},
};

const FlagPair ItemFlags[] = {
    {DLGF_SEPARATOR, DIF_SEPARATOR},
    {DLGF_CENTERGROUP, DIF_CENTERGROUP},
    {DLGF_HISTORY, DIF_HISTORY},
    {DLGF_MASKEDIT, DIF_MASKEDIT},
};

// Indexed by the shared item type, so the order must follow the shared numbering: type 3 gives
// DI_EDIT, which the host numbers 4.
const int ItemTypes[] = {DI_TEXT, DI_SINGLEBOX, DI_DOUBLEBOX, DI_EDIT, DI_FIXEDIT, DI_BUTTON, DI_CHECKBOX};

template <int N>
DWORD HostFlags(DWORD flags, const FlagPair (&pairs)[N]) {
    return HostFlags(flags, pairs, N);
}

// The host reads one pointer where an item has a history, a mask or a state.
bool UsesSelected(const DialogRecord& record) { return !(record.Flags & (DLGF_HISTORY | DLGF_MASKEDIT)); }

void ToHostItem(const DialogRecord& from, FarDialogItem& to) {
    // A type outside the table becomes plain text instead of reading past its end.
    to.Type = from.Type >= 0 && from.Type < static_cast<int>(sizeof ItemTypes / sizeof ItemTypes[0])
                  ? ItemTypes[from.Type]
                  : DI_TEXT;
    to.X1 = from.X1;
    to.Y1 = from.Y1;
    to.X2 = from.X2;
    to.Y2 = from.Y2;
    to.Focus = from.Focus;
    // The history is tested first, so an item with both flags passes its history. UsesSelected
    // must name the same two flags, or the copy back after a dialog would take a pointer for a
    // state.
    if (from.Flags & DLGF_HISTORY)
        to.History = from.History;
    else if (from.Flags & DLGF_MASKEDIT)
        to.Mask = from.Mask;
    else
        to.Selected = from.Selected;
    to.Flags = HostFlags(from.Flags, ItemFlags);
    to.DefaultButton = from.DefaultButton;
    // Copies the host's full 512 bytes, terminator or not, so the shared Data must be at least as
    // long.
    memcpy(to.Data, from.Data, sizeof to.Data);
}

HANDLE HostHandle(void* panel) { return panel ? static_cast<HANDLE>(panel) : INVALID_HANDLE_VALUE; }

// The earliest build whose published interface is known to report the
// settings (1.70 beta 5); the command came between builds 952 and 1282.
// A host without it answers 0, which would read as "ask for nothing".
enum : DWORD { FAR_1_70 = 0x0146, FIRST_CONFIRMATIONS_BUILD = 1634 };

bool HostReportsConfirmations() {
    if (!HostServices.AdvControl) return false;
    DWORD version =
        static_cast<DWORD>(HostServices.AdvControl(HostServices.ModuleNumber, ACTL_GETFARVERSION, nullptr));
    // The low word holds major and minor, so it compares as one number: 1.65 is 0x0141 and answers
    // false, 1.71 is 0x0147 and answers true. The build counts for 1.70 alone; build 952 answers
    // false.
    if (LOWORD(version) != FAR_1_70) return LOWORD(version) > FAR_1_70;
    return HIWORD(version) >= FIRST_CONFIRMATIONS_BUILD;
}

// Made without a constructor call, as the module runs none.
class Far1Host : public HostInterface {
public:
    // Being constexpr, it lets Adapter be laid out at compile time. A new member needs a constant
    // initial value here too, or Adapter would depend on start-up code.
    constexpr Far1Host() : settingsKey() {}

    // Empty until UseFar1Host fills it; ReadSetting and WriteSetting open this path under
    // HKEY_CURRENT_USER.
    char settingsKey[512];

    const char* GetMsg(int id) override { return HostServices.GetMsg(HostServices.ModuleNumber, id); }

    // FAR 1.70 knows its windows by no id: the kinds go no further.
    int Message(BoxKind, DWORD flags, const char* helpTopic, const char* const* lines, int lineCount,
                int buttonCount) override {
        // The button set is a number, not a bit, so it is scaled instead of mapped. Dividing by
        // BOX_BUTTONS_OK gives its ordinal, and ordinal 3 becomes 0x00030000. This needs the
        // shared sets to be numbered in the host's order.
        DWORD hostFlags = HostFlags(flags, BoxFlags) | (flags & BOX_BUTTONS_MASK) / BOX_BUTTONS_OK * FMSG_MB_OK;
        return HostServices.Message(HostServices.ModuleNumber, hostFlags, helpTopic, lines, lineCount, buttonCount);
    }

    int Menu(BoxKind, int x, int y, int maxHeight, DWORD flags, const char* title, const char* bottom,
             const char* helpTopic, const int* breakKeys, int* breakCode, const MenuLine* lines,
             int lineCount) override {
        FarMenuItem* items = nullptr;
        int* keys = nullptr;
        int result = -1;
        // If either array cannot be made, the host is not called, breakCode stays untouched and
        // the result is -1. Null keys are passed on when the caller gave no break keys.
        if (MakeItems(lines, lineCount, items) && MakeBreakKeys(breakKeys, keys))
            result = HostServices.Menu(HostServices.ModuleNumber, x, y, maxHeight, HostFlags(flags, MenuFlags), title,
                                       bottom, helpTopic, keys, breakCode, items, lineCount);
        MemFree(items);
        MemFree(keys);
        return result;
    }

    // The host writes what the user left into its own records; the shared
    // code reads it from its records after the dialog.
    int Dialog(BoxKind, DWORD flags, int width, int height, const char* helpTopic, DialogRecord* records,
               int count) override {
        // The extra record keeps the request above zero bytes when count is 0, so a null answer
        // means that the memory was refused.
        FarDialogItem* items = static_cast<FarDialogItem*>(MemAlloc((count + 1) * sizeof(FarDialogItem)));
        if (!items) return -1;
        for (int i = 0; i < count; ++i) ToHostItem(records[i], items[i]);
        // With X1 and Y1 -1 the host centres the dialog and reads X2 and Y2 as its size.
        // DialogEx only for its flags: a host before it draws the dialog plainly.
        DWORD hostFlags = HostFlags(flags, DialogFlags);
        int closed = hostFlags && HostServices.DialogEx
                         ? HostServices.DialogEx(HostServices.ModuleNumber, -1, -1, width, height, helpTopic, items,
                                                 count, 0, hostFlags, nullptr, 0)
                         : HostServices.Dialog(HostServices.ModuleNumber, -1, -1, width, height, helpTopic, items,
                                               count);
        // Runs however the dialog was closed, so the records change after a cancel as well; the
        // caller must look at the result before it uses them.
        for (int i = 0; i < count; ++i) {
            memcpy(records[i].Data, items[i].Data, sizeof items[i].Data);
            // For a history or mask item the shared slot still holds the pointer that was sent, so
            // the record keeps its own.
            if (UsesSelected(records[i])) records[i].Selected = items[i].Selected;
        }
        MemFree(items);
        return closed;
    }

    bool Panel(void* panel, PanelRequest request) override {
        // PanelRequest indexes this table directly and without a range check: the rows must stay
        // in the order of its values.
        static const struct {
            int command;
            void* param;
        } commands[] = {
            {FCTL_UPDATEPANEL, reinterpret_cast<void*>(1)},
            {FCTL_REDRAWPANEL, nullptr},
            {FCTL_UPDATEANOTHERPANEL, reinterpret_cast<void*>(1)},
            {FCTL_REDRAWANOTHERPANEL, nullptr},
            {FCTL_CLOSEPLUGIN, nullptr},
        };
        return HostServices.Control(HostHandle(panel), commands[request].command, commands[request].param) != 0;
    }

    bool GetCurrentItem(void* panel, PanelItem& item) override {
        PanelInfo info = {};
        // On an empty panel or a cursor outside the list it returns false and leaves item
        // untouched.
        if (!HostServices.Control(HostHandle(panel), FCTL_GETPANELINFO, &info) || info.ItemsNumber <= 0 ||
            info.CurrentItem < 0 || info.CurrentItem >= info.ItemsNumber)
            return false;
        ItemFromHost(info.PanelItems[info.CurrentItem], item);
        return true;
    }

    bool GetOtherPanel(void* panel, OtherPanel& other) override {
        PanelInfo info = {};
        bool answered = HostServices.Control(HostHandle(panel), FCTL_GETANOTHERPANELINFO, &info) != 0;
        // A PanelInfo left zeroed also reads as a host folder, as PTYPE_FILEPANEL is 0. The caller
        // has to check the return value before it trusts other.
        other.hostFolder = info.PanelType == PTYPE_FILEPANEL && !info.Plugin;
        other.folder = info.CurDir;
        other.hasCurrent = info.CurrentItem >= 0 && info.CurrentItem < info.ItemsNumber;
        if (other.hasCurrent) ItemFromHost(info.PanelItems[info.CurrentItem], other.current);
        return answered;
    }

    // The host lists the item under the cursor as selected when nothing is:
    // only the items it marks count.
    void GetOtherSelection(void* panel, PtrArray<PanelItem>& selected) override {
        PanelInfo info = {};
        if (!HostServices.Control(HostHandle(panel), FCTL_GETANOTHERPANELINFO, &info)) return;
        for (int i = 0; i < info.SelectedItemsNumber; ++i) {
            if (!(info.SelectedItems[i].Flags & PPIF_SELECTED)) continue;
            // Allocated here and handed to the array, not freed here. An item whose memory is
            // refused is skipped and the loop goes on.
            PanelItem* item = new PanelItem();
            if (!item) continue;
            ItemFromHost(info.SelectedItems[i], *item);
            selected.Add(item);
        }
    }

    bool IsActivePanel(void* panel) override {
        PanelInfo info = {};
        return HostServices.Control(HostHandle(panel), FCTL_GETPANELINFO, &info) && info.Focus;
    }

    bool Confirms(Confirmation which) override {
        static const DWORD bits[] = {FCS_COPYOVERWRITE, FCS_MOVEOVERWRITE, FCS_DELETE, FCS_INTERRUPTOPERATION};
        // A host that cannot report its settings counts as wanting the question, so the user is
        // asked rather than passed over.
        if (!HostReportsConfirmations()) return true;
        DWORD settings =
            static_cast<DWORD>(HostServices.AdvControl(HostServices.ModuleNumber, ACTL_GETCONFIRMATIONS, nullptr));
        // The table follows the order of Confirmation. With settings 0x8 the third entry,
        // FCS_DELETE, answers true and the others false.
        return (settings & bits[which]) != 0;
    }

    DWORD ReadSetting(const char* name, DWORD defaultValue) override {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, settingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return defaultValue;
        DWORD value = 0;
        DWORD size = sizeof value;
        // A stored value longer than four bytes fails with ERROR_MORE_DATA, and the default is
        // returned as for a missing one.
        LONG result = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
        RegCloseKey(key);
        return result == ERROR_SUCCESS ? value : defaultValue;
    }

    void WriteSetting(const char* name, DWORD value) override {
        HKEY key;
        // Opens the key or creates it when missing. If that fails, the setting is silently not
        // stored.
        if (RegCreateKeyExA(HKEY_CURRENT_USER, settingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                            &key, nullptr) != ERROR_SUCCESS)
            return;
        RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
    }

    void SetTitle(const char* title) override { SetConsoleTitleA(title); }

private:
    // Text holds 128 bytes in both records.
    static bool MakeItems(const MenuLine* lines, int count, FarMenuItem*& items) {
        // No lines is a success with items left null, which keeps it apart from a failed
        // allocation.
        if (count == 0) return true;
        items = static_cast<FarMenuItem*>(MemAlloc(count * sizeof(FarMenuItem)));
        if (!items) return false;
        for (int i = 0; i < count; ++i) {
            memcpy(items[i].Text, lines[i].Text, sizeof items[i].Text);
            items[i].Selected = lines[i].Selected;
            items[i].Checked = lines[i].Checked;
            items[i].Separator = lines[i].Separator;
        }
        return true;
    }

    static bool MakeBreakKeys(const int* breakKeys, int*& keys) {
        if (!breakKeys) return true;
        int count = 0;
        while (breakKeys[count]) ++count;
        // The extra slot is for the closing zero. The loop below does not write it, so the end of
        // the list rests on MemAlloc returning zeroed memory.
        keys = static_cast<int*>(MemAlloc((count + 1) * sizeof(int)));
        if (!keys) return false;
        for (int i = 0; i < count; ++i) keys[i] = HostKey(breakKeys[i]);
        return true;
    }
};

Far1Host Adapter;

}  // namespace

void UseFar1Host() {
    // Built before CurrentHost is set, so the first setting read through the adapter finds its
    // path ready.
    FormatText(Adapter.settingsKey, sizeof Adapter.settingsKey, "%s\\Quorvik",
               HostServices.RootKey ? HostServices.RootKey : "");
    CurrentHost = &Adapter;
    // The 1.70 host draws OEM bytes, one column each.
    SetTextCodePage(CP_OEMCP);
}

void ItemFromHost(const PluginPanelItem& from, PanelItem& to) {
    const FarFindData& data = from.FindData;
    to.name = String(data.cFileName);
    to.attributes = data.dwFileAttributes;
    // The high half is widened before the shift, since a 32-bit value cannot be shifted by 32.
    // High 1 and low 5 give 4294967301.
    to.size = static_cast<ULONGLONG>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    to.creationTime = data.ftCreationTime;
    to.lastAccessTime = data.ftLastAccessTime;
    to.lastWriteTime = data.ftLastWriteTime;
    to.id = from.UserData;
    to.selected = (from.Flags & PPIF_SELECTED) != 0;
}
