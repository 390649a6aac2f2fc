/*
 * Turns the shared code's requests into calls to the FAR 3 host and brings the answers back.
 * UseFar3Host makes the one static Adapter current; from then on texts go out as UTF-16 copies
 * that live until the host call is over, flags pass through tables of pairs, and panel items come
 * back through ItemFromHost. Message texts are cached apart, since callers hold plain pointers to
 * them: FollowHostLanguage sets outdated ones aside and ForgetMessages frees them. Far3Services
 * has to be filled before the adapter is put to work.
 */
#include "far3/host_adapter.h"

#include <string.h>

#include "core/arrays.h"
#include "core/mem.h"
#include "core/text_form.h"
#include "far3/far3_services.h"
#include "far3/guids.h"
#include "far3/keys.h"
#include "host/messages.h"

using namespace far3;

namespace {

// One flag as the shared code has it and as the host has it; the host's flags are 64 bits wide.
struct FlagPair {
    DWORD shared;
    unsigned long long host;
};

// N comes from the table's length. A bit without a row is dropped: BOX_WARNING | BOX_DOWN gives
// FMSG_WARNING alone.
template <int N>
unsigned long long HostFlags(DWORD flags, const FlagPair (&pairs)[N]) {
    unsigned long long result = 0;
    for (const FlagPair& pair : pairs)
        if (flags & pair.shared) result |= pair.host;
    return result;
}

// The host has no lower box: BOX_DOWN has no counterpart.
const FlagPair BoxFlags[] = {
    {BOX_WARNING, FMSG_WARNING},
    {BOX_KEEPBACKGROUND, FMSG_KEEPBACKGROUND},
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

// Indexed by a record's Type, so the order must follow the shared type numbers; ToHostItem checks
// the range first.
const FARDIALOGITEMTYPES ItemTypes[] = {DI_TEXT, DI_SINGLEBOX, DI_DOUBLEBOX, DI_EDIT, DI_FIXEDIT, DI_BUTTON, DI_CHECKBOX};

// Message texts by number, converted once; the monitor thread asks too.
enum { MESSAGE_SLOTS = 1024, MESSAGE_TITLE_ID = MPluginTitle };
// Null marks a text not taken yet. The table owns its texts until RetireMessages moves them or
// ForgetMessages frees them.
char* volatile MessageTexts[MESSAGE_SLOTS];

// The pointer given out stays good until ForgetMessages, even across a change of language. A
// number out of range, or a host table not filled yet, gives an empty text and not null.
const char* CachedMessage(int id) {
    if (id < 0 || id >= MESSAGE_SLOTS || !Far3Services.GetMsg) return "";
    if (char* text = MessageTexts[id]) return text;
    // The language file's text as it stands, box glyphs and all.
    String text = TextFromWide(Far3Services.GetMsg(&PluginGuid, id));
    char* copy = DupText(text.Data());
    // With no memory for the copy the slot stays null, so the next call tries again.
    if (!copy) return "";
    // Two threads may convert the same text at once. The first to swap its copy into the empty
    // slot wins; the other gets that pointer back, frees its own copy and returns the winner's, so
    // neither holds a freed text.
    void* before = InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&MessageTexts[id]), copy, nullptr);
    if (!before) return copy;
    MemFree(copy);
    return static_cast<char*>(before);
}

// Texts given out before the host's language changed: a caller may still
// hold one, so they are freed at exit only.
char** RetiredTexts;
int RetiredCount;

void RetireMessages() {
    int count = 0;
    for (char* text : MessageTexts)
        if (text) ++count;
    // Grown before anything moves: on failure the old texts stay in their slots and in use. With 3
    // retired and 40 cached, 44 places are asked for.
    char** grown = static_cast<char**>(MemRealloc(RetiredTexts, (RetiredCount + count + 1) * sizeof(char*)));
    if (!grown) return;
    RetiredTexts = grown;
    for (char* volatile& text : MessageTexts)
        if (text) {
            RetiredTexts[RetiredCount++] = text;
            text = nullptr;
        }
}

// UTF-16 copies of a set of texts, freed together.
class WideTexts {
public:
    // The destructor frees the slots whether set or not, so the allocation must come cleared. The
    // extra slot keeps the request above zero bytes when count is 0.
    explicit WideTexts(int count)
        : texts(static_cast<wchar_t**>(MemAlloc((count + 1) * sizeof(wchar_t*)))), count(count), ok(texts != nullptr) {}
    ~WideTexts() {
        for (int i = 0; texts && i < count; ++i) MemFree(texts[i]);
        MemFree(texts);
    }
    WideTexts(const WideTexts&) = delete;
    WideTexts& operator=(const WideTexts&) = delete;

    // Null for a null text.
    const wchar_t* Set(int i, const char* text) {
        // Once a conversion has failed, later calls do nothing, so a caller can fill the whole set
        // and ask Ok once. A null text is no failure.
        if (!ok || !text) return nullptr;
        texts[i] = WideFromText(text);
        if (!texts[i]) ok = false;
        return texts[i];
    }
    const wchar_t* const* All() const { return texts; }
    bool Ok() const { return ok; }

private:
    // Members are initialized in the order declared here: ok is worked out from texts, so it must
    // stay below it.
    wchar_t** texts;
    int count;
    bool ok;
};

HANDLE Own(void* panel) { return panel ? static_cast<HANDLE>(panel) : PANEL_ACTIVE; }

// The panel beside the one named: the passive one beside the active one.
HANDLE OtherOf(void* panel) {
    if (!panel) return PANEL_PASSIVE;
    PanelInfo info = {};
    info.StructSize = sizeof info;
    if (!Far3Services.PanelControl(panel, FCTL_GETPANELINFO, 0, &info)) return PANEL_PASSIVE;
    // Without the focus the named panel is itself the passive one, so the other is the active one.
    return info.Flags & PFLAGS_FOCUS ? PANEL_PASSIVE : PANEL_ACTIVE;
}

// FCTL_GET*PANELITEM: the size first, then the item with its texts.
bool FetchItem(HANDLE panel, FILE_CONTROL_COMMANDS command, intptr_t index, PanelItem& item) {
    // With no request the host answers with the bytes it needs; less than the bare item, 0
    // included, counts as a refusal.
    size_t size = static_cast<size_t>(Far3Services.PanelControl(panel, command, index, nullptr));
    if (size < sizeof(PluginPanelItem)) return false;
    PluginPanelItem* buffer = static_cast<PluginPanelItem*>(MemAlloc(size));
    if (!buffer) return false;
    FarGetPluginPanelItem request = {sizeof request, size, buffer};
    bool got = Far3Services.PanelControl(panel, command, index, &request) != 0 && buffer->FileName;
    // The item's texts lie in the buffer, so they are converted before it is freed.
    if (got) ItemFromHost(*buffer, item);
    MemFree(buffer);
    return got;
}

String PanelFolder(HANDLE panel) {
    size_t size = static_cast<size_t>(Far3Services.PanelControl(panel, FCTL_GETPANELDIRECTORY, 0, nullptr));
    if (size < sizeof(FarPanelDirectory)) return String();
    FarPanelDirectory* directory = static_cast<FarPanelDirectory*>(MemAlloc(size));
    if (!directory) return String();
    // The host goes by this size to recognize the structure, so it is set before the call.
    directory->StructSize = sizeof *directory;
    String folder;
    if (Far3Services.PanelControl(panel, FCTL_GETPANELDIRECTORY, static_cast<intptr_t>(size), directory))
        folder = TextFromWide(directory->Name);
    MemFree(directory);
    return folder;
}

// A handle of the host's settings store: its own (FarGuid) or the plugin's.
class SettingsHandle {
public:
    // If the store cannot be opened, handle stays null: GetNumber then fails and SetNumber does
    // nothing, so callers need no check of their own.
    explicit SettingsHandle(const GUID& guid) : handle(nullptr) {
        FarSettingsCreate create = {sizeof create, guid, INVALID_HANDLE_VALUE};
        if (Far3Services.SettingsControl &&
            Far3Services.SettingsControl(INVALID_HANDLE_VALUE, SCTL_CREATE, PSL_ROAMING, &create))
            handle = create.Handle;
    }
    ~SettingsHandle() {
        if (handle) Far3Services.SettingsControl(handle, SCTL_FREE, 0, nullptr);
    }
    SettingsHandle(const SettingsHandle&) = delete;
    SettingsHandle& operator=(const SettingsHandle&) = delete;

    bool GetNumber(size_t root, const wchar_t* name, unsigned long long& number) {
        FarSettingsItem item = {};
        item.StructSize = sizeof item;
        item.Root = root;
        item.Name = name;
        item.Type = FST_QWORD;
        // number is written on success only.
        if (!handle || !Far3Services.SettingsControl(handle, SCTL_GET, 0, &item)) return false;
        number = item.Number;
        return true;
    }
    void SetNumber(const wchar_t* name, unsigned long long number) {
        // Root stays 0, the same place ReadSetting reads from.
        FarSettingsItem item = {};
        item.StructSize = sizeof item;
        item.Name = name;
        item.Type = FST_QWORD;
        item.Number = number;
        if (handle) Far3Services.SettingsControl(handle, SCTL_SET, 0, &item);
    }

private:
    HANDLE handle;
};

// Expects a zeroed host item: flags are built afresh, but history, mask and length limit are left
// untouched where the record does not call for them. A type outside the table becomes plain text.
void ToHostItem(const DialogRecord& from, FarDialogItem& to, WideTexts& texts, int i) {
    int typeCount = static_cast<int>(sizeof ItemTypes / sizeof ItemTypes[0]);
    to.Type = from.Type >= 0 && from.Type < typeCount ? ItemTypes[from.Type] : DI_TEXT;
    to.X1 = from.X1;
    to.Y1 = from.Y1;
    to.X2 = from.X2;
    to.Y2 = from.Y2;
    to.Selected = from.Selected;
    to.Flags = HostFlags(from.Flags, ItemFlags);
    if (from.Focus) to.Flags |= DIF_FOCUS;
    if (from.DefaultButton) to.Flags |= DIF_DEFAULTBUTTON;
    // Three texts an item: its data, its history name, its mask.
    to.Data = texts.Set(3 * i, from.Data);
    // Item 2 has slots 6, 7 and 8 of the set, so the caller must make it 3 * count long.
    if (from.Flags & DLGF_HISTORY) to.History = texts.Set(3 * i + 1, from.History);
    if (from.Flags & DLGF_MASKEDIT) to.Mask = texts.Set(3 * i + 2, from.Mask);
    // This limit counts characters, while ReadBack has to fit UTF-8 bytes into the record, so a
    // text of many non-ASCII letters can still be cut there.
    if (to.Type == DI_EDIT || to.Type == DI_FIXEDIT) to.MaxLength = DIALOG_TEXT_COLUMNS;
}

// What the user left in the items, read before the dialog is freed.
void ReadBack(HANDLE dialog, DialogRecord* records, int count) {
    // Items and records share one order, so i means the same one on both sides. This runs however
    // the dialog was closed: after a cancel the records hold the user's edits too, and the caller
    // must go by the number returned.
    for (int i = 0; i < count; ++i) {
        int type = records[i].Type;
        if (type == DLG_CHECKBOX) {
            records[i].Selected = static_cast<int>(Far3Services.SendDlgMessage(dialog, DM_GETCHECK, i, nullptr));
        } else if (type == DLG_EDIT || type == DLG_FIXEDIT) {
            const wchar_t* text =
                reinterpret_cast<const wchar_t*>(Far3Services.SendDlgMessage(dialog, DM_GETCONSTTEXTPTR, i, nullptr));
            // The text belongs to the dialog, so it is copied while the dialog still exists.
            String typed = TextFromWide(text);
            CopyTextCut(records[i].Data, sizeof records[i].Data, typed.Data());
        }
    }
}

// Made without a constructor call, as the FAR 1.70 layer's adapter is.
class Far3Host : public HostInterface {
public:
    // Being constexpr, it lets Adapter be set up without any start-up code. A percentage of -1
    // matches no real one, so the first value is sent.
    constexpr Far3Host() : taskbar(TASKBAR_NONE), taskbarPercent(-1) {}

    const char* GetMsg(int id) override { return CachedMessage(id); }

    int Message(BoxKind kind, DWORD flags, const char* helpTopic, const char* const* lines, int lineCount,
                int buttonCount) override {
        WideTexts texts(lineCount);
        // A null line becomes an empty one, so the host finds no null among its lines.
        for (int i = 0; i < lineCount; ++i) texts.Set(i, lines[i] ? lines[i] : "");
        WideText topic(helpTopic);
        if (!texts.Ok()) return -1;
        // The button set is a number within a bit field, not a single bit, so it is moved by
        // dividing and multiplying: twice BOX_BUTTONS_OK becomes twice FMSG_MB_OK. Both sides must
        // number the sets alike.
        unsigned long long hostFlags = HostFlags(flags, BoxFlags) | (flags & BOX_BUTTONS_MASK) / BOX_BUTTONS_OK * FMSG_MB_OK;
        return static_cast<int>(Far3Services.Message(&PluginGuid, &BoxGuid(kind), hostFlags, topic.Get(), texts.All(),
                                                     static_cast<size_t>(lineCount), buttonCount));
    }

    int Menu(BoxKind kind, int x, int y, int maxHeight, DWORD flags, const char* title, const char* bottom,
             const char* helpTopic, const int* breakKeys, int* breakCode, const MenuLine* lines,
             int lineCount) override {
        // Set first, so that a menu that cannot be built reports no break key either.
        if (breakCode) *breakCode = -1;
        WideTexts texts(lineCount);
        FarMenuItem* items = static_cast<FarMenuItem*>(MemAlloc((lineCount + 1) * sizeof(FarMenuItem)));
        int keyCount = 0;
        while (breakKeys && breakKeys[keyCount]) ++keyCount;
        // breakKeys ends with 0, and the host's list needs an empty entry at its end too: two keys
        // take three entries, the last left as allocated.
        FarKey* keys = static_cast<FarKey*>(MemAlloc((keyCount + 1) * sizeof(FarKey)));
        WideText wideTitle(title), wideBottom(bottom), topic(helpTopic);
        int result = -1;
        if (items && keys) {
            for (int i = 0; i < lineCount; ++i) {
                items[i].Text = texts.Set(i, lines[i].Text);
                // Flags are added with |=, so the items must come zeroed from the allocation.
                if (lines[i].Selected) items[i].Flags |= MIF_SELECTED;
                if (lines[i].Checked) items[i].Flags |= MIF_CHECKED;
                if (lines[i].Separator) items[i].Flags |= MIF_SEPARATOR;
            }
            for (int i = 0; i < keyCount; ++i) keys[i] = HostKey(breakKeys[i]);
            intptr_t code = -1;
            // One failed conversion calls off the whole menu; result stays -1, the same as when
            // the user leaves without a choice.
            if (texts.Ok())
                result = static_cast<int>(Far3Services.Menu(&PluginGuid, &BoxGuid(kind), x, y, maxHeight,
                                                            HostFlags(flags, MenuFlags), wideTitle.Get(),
                                                            wideBottom.Get(), topic.Get(), breakKeys ? keys : nullptr,
                                                            &code, items, static_cast<size_t>(lineCount)));
            // The host gives a position in its key list, which fits breakKeys because keys was
            // filled in the same order.
            if (breakCode) *breakCode = static_cast<int>(code);
        }
        MemFree(items);
        MemFree(keys);
        return result;
    }

    // The host copies the items and writes nothing back: what the user
    // left is read with dialog messages before the dialog is freed.
    int Dialog(BoxKind kind, DWORD flags, int width, int height, const char* helpTopic, DialogRecord* records,
               int count) override {
        WideTexts texts(3 * count);
        FarDialogItem* items = static_cast<FarDialogItem*>(MemAlloc((count + 1) * sizeof(FarDialogItem)));
        WideText topic(helpTopic);
        int closed = -1;
        if (items) {
            for (int i = 0; i < count; ++i) ToHostItem(records[i], items[i], texts, i);
            // With X1 and Y1 -1 the host centres the dialog and reads X2 and Y2 as its size.
            HANDLE dialog = texts.Ok() ? Far3Services.DialogInit(&PluginGuid, &BoxGuid(kind), -1, -1, width, height,
                                                                 topic.Get(), items, static_cast<size_t>(count), 0,
                                                                 HostFlags(flags, DialogFlags), nullptr, nullptr)
                                       : INVALID_HANDLE_VALUE;
            // A refusal by the host and a failed conversion, which skips DialogInit, both end here
            // with closed still -1.
            if (dialog != INVALID_HANDLE_VALUE && dialog) {
                // The index of the item that closed the dialog, or -1 when the user cancelled it.
                closed = static_cast<int>(Far3Services.DialogRun(dialog));
                ReadBack(dialog, records, count);
                Far3Services.DialogFree(dialog);
            }
        }
        MemFree(items);
        return closed;
    }

    bool Panel(void* panel, PanelRequest request) override {
        switch (request) {
        case PANEL_UPDATE:
            // The 1 asks the host to keep the selection while it rereads the panel.
            return Far3Services.PanelControl(Own(panel), FCTL_UPDATEPANEL, 1, nullptr) != 0;
        case PANEL_REDRAW:
            return Far3Services.PanelControl(Own(panel), FCTL_REDRAWPANEL, 0, nullptr) != 0;
        case PANEL_UPDATE_OTHER:
            return Far3Services.PanelControl(OtherOf(panel), FCTL_UPDATEPANEL, 1, nullptr) != 0;
        case PANEL_REDRAW_OTHER:
            return Far3Services.PanelControl(OtherOf(panel), FCTL_REDRAWPANEL, 0, nullptr) != 0;
        case PANEL_CLOSE:
            return Far3Services.PanelControl(Own(panel), FCTL_CLOSEPANEL, 0, nullptr) != 0;
        }
        return false;
    }

    bool GetCurrentItem(void* panel, PanelItem& item) override {
        return FetchItem(Own(panel), FCTL_GETCURRENTPANELITEM, 0, item);
    }

    bool GetOtherPanel(void* panel, OtherPanel& other) override {
        HANDLE handle = OtherOf(panel);
        PanelInfo info = {};
        info.StructSize = sizeof info;
        bool answered = Far3Services.PanelControl(handle, FCTL_GETPANELINFO, 0, &info) != 0;
        // Holds for a panel of files on disk only, not for a tree or info panel, nor for one that
        // a plugin fills.
        other.hostFolder = answered && info.PanelType == PTYPE_FILEPANEL && !(info.Flags & PFLAGS_PLUGIN);
        other.folder = answered ? PanelFolder(handle) : String();
        // An empty panel fails the comparison, 0 < 0, and is not asked for an item. Callers must
        // look at hasCurrent before they use current.
        other.hasCurrent = answered && info.CurrentItem < info.ItemsNumber &&
                           FetchItem(handle, FCTL_GETCURRENTPANELITEM, 0, other.current);
        return answered;
    }

    // The host lists the item under the cursor as selected when nothing is:
    // only the items it marks count.
    void GetOtherSelection(void* panel, PtrArray<PanelItem>& selected) override {
        HANDLE handle = OtherOf(panel);
        PanelInfo info = {};
        info.StructSize = sizeof info;
        if (!Far3Services.PanelControl(handle, FCTL_GETPANELINFO, 0, &info)) return;
        for (size_t i = 0; i < info.SelectedItemsNumber; ++i) {
            PanelItem* item = new PanelItem();
            if (!item) continue;
            // A kept item passes to selected; one that could not be fetched or is not marked is
            // deleted here.
            if (FetchItem(handle, FCTL_GETSELECTEDPANELITEM, static_cast<intptr_t>(i), *item) && item->selected)
                selected.Add(item);
            else
                delete item;
        }
    }

    // Null counts as not active here, unlike in Own, where it stands for the active panel.
    bool IsActivePanel(void* panel) override {
        PanelInfo info = {};
        info.StructSize = sizeof info;
        return panel && Far3Services.PanelControl(panel, FCTL_GETPANELINFO, 0, &info) &&
               (info.Flags & PFLAGS_FOCUS) != 0;
    }

    bool Confirms(Confirmation which) override {
        // Indexed by Confirmation, so the order must follow that enumeration.
        static const wchar_t* const names[] = {L"Copy", L"Move", L"Delete", L"Esc"};
        SettingsHandle settings(FarGuid);
        unsigned long long value = 1;
        // Only a stored 0 turns the question off: a setting that cannot be read counts as on, so
        // the user is asked.
        return !settings.GetNumber(FSSF_CONFIRMATIONS, names[which], value) || value != 0;
    }

    DWORD ReadSetting(const char* name, DWORD defaultValue) override {
        WideText wideName(name);
        SettingsHandle settings(PluginGuid);
        unsigned long long value = defaultValue;
        // A name that cannot be converted, a store that does not open and a value not found all
        // give the default.
        if (!wideName.Get() || !settings.GetNumber(0, wideName.Get(), value)) return defaultValue;
        return static_cast<DWORD>(value);
    }

    void WriteSetting(const char* name, DWORD value) override {
        WideText wideName(name);
        SettingsHandle settings(PluginGuid);
        if (wideName.Get()) settings.SetNumber(wideName.Get(), value);
    }

    void SetTitle(const char* title) override {
        WideText wide(title);
        if (wide.Get()) SetConsoleTitleW(wide.Get());
    }

    // A figure of nothing shows no progress; the value is sent when its
    // percentage moves, as the title is.
    void SetProgress(TaskbarState state, ULONGLONG done, ULONGLONG total) override {
        if (state == TASKBAR_NORMAL && total == 0) state = TASKBAR_NONE;
        // A new state forgets the last percentage, so the next value is sent even if its
        // percentage is the same as before.
        if (state != taskbar) {
            // Indexed by TaskbarState, so the order must follow it.
            static const TASKBARPROGRESSTATE states[] = {TBPS_NOPROGRESS, TBPS_NORMAL, TBPS_ERROR};
            taskbar = state;
            taskbarPercent = -1;
            Far3Services.AdvControl(&PluginGuid, ACTL_SETPROGRESSSTATE, states[state], nullptr);
        }
        if (state != TASKBAR_NORMAL) return;
        // Worked out in double because done * 100 could overflow 64 bits; total is not 0 here, as
        // that case became TASKBAR_NONE above. With a total of 200, both 50 and 51 give 25, so the
        // second sends nothing.
        int percent = done >= total ? 100 : static_cast<int>(static_cast<double>(done) * 100 / total);
        if (percent == taskbarPercent) return;
        taskbarPercent = percent;
        // done is held to total, so the host is not told of more than the whole.
        ProgressValue value = {sizeof value, done < total ? done : total, total};
        Far3Services.AdvControl(&PluginGuid, ACTL_SETPROGRESSVALUE, 0, &value);
    }

private:
    // The state and percentage the host was last told, kept to leave out repeated calls.
    volatile TaskbarState taskbar;
    volatile int taskbarPercent;
};

Far3Host Adapter;

}  // namespace

void UseFar3Host() {
    CurrentHost = &Adapter;
    // The host draws UTF-16: the plugin's text holds any character as UTF-8.
    SetTextCodePage(CP_UTF8);
}

// Pointers that GetMsg gave out die here, so no thread may still use one. The slots and the
// retired list are left empty, so texts can be taken afresh afterwards.
void ForgetMessages() {
    for (char* volatile& text : MessageTexts) {
        MemFree(text);
        text = nullptr;
    }
    for (int i = 0; i < RetiredCount; ++i) MemFree(RetiredTexts[i]);
    MemFree(RetiredTexts);
    RetiredTexts = nullptr;
    RetiredCount = 0;
}

// The host switches its language at once; the plugin's title tells whether
// the texts taken so far are of another one.
void FollowHostLanguage() {
    const char* cached = MessageTexts[MESSAGE_TITLE_ID];
    if (!cached || !Far3Services.GetMsg) return;
    String now = TextFromWide(Far3Services.GetMsg(&PluginGuid, MESSAGE_TITLE_ID));
    // The slots are emptied, so the next request for a text takes it in the new language.
    if (!now.Equals(cached)) RetireMessages();
}

void ItemFromHost(const PluginPanelItem& from, PanelItem& to) {
    to.name = TextFromWide(from.FileName);
    to.attributes = static_cast<DWORD>(from.FileAttributes);
    to.size = from.FileSize;
    to.creationTime = from.CreationTime;
    to.lastAccessTime = from.LastAccessTime;
    to.lastWriteTime = from.LastWriteTime;
    // The number travels in a pointer-sized field; it goes through uintptr_t and keeps its low 32
    // bits.
    to.id = static_cast<DWORD>(reinterpret_cast<uintptr_t>(from.UserData.Data));
    to.selected = (from.Flags & PPIF_SELECTED) != 0;
}
