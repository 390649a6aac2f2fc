// DialogInit, DialogRun, DialogFree and the DM_ messages in FAR 3 mode.
// The items are copied at DialogInit into FAR 1.70's form, which the
// shared dialog player draws and answers into; the plugin reads the
// results back with DM_GETCHECK, DM_GETCONSTTEXTPTR and DM_GETTEXT until
// DialogFree, as FAR 3 never writes into the plugin's array. A dialog
// procedure gets DN_INITDIALOG and DN_CLOSE; refusing DN_CLOSE keeps the
// dialog up for the next answer.
#include "farhost/far3_services.h"

#include <string.h>

#include <string>
#include <vector>

#include "farhost/far3_host.h"
#include "farhost/host_state.h"
#include "farhost/plugin_call.h"
#include "farhost/services.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"
#include "farhost/wide_text.h"

namespace {

// A dialog whose procedure refuses every close is given up after this many answers.
const int ROUND_LIMIT = 16;

// One open dialog; its address is the HANDLE the plugin gets. The vectors run in parallel: index i
// is the plugin's item i in each of them. A text exists twice, narrow in shown for the player and
// wide in texts for the plugin, so a change to one has to reach the other, as in PlayRound and the
// DM_SETTEXTPTR case.
struct Far3Dialog {
    std::string header;
    int width = 0, height = 0;
    std::vector<::FarDialogItem> shown;
    std::vector<std::string> histories, masks;  // what the shown items point to
    std::vector<std::wstring> texts;            // each item's text, as DM_GETCONSTTEXTPTR gives it
    std::vector<far3::FARDIALOGITEMFLAGS> flags;
    far3::FARWINDOWPROC procedure = nullptr;
    void* data = nullptr;
};

bool IsEdit(int type) {
    return type == far3::DI_EDIT || type == far3::DI_FIXEDIT || type == far3::DI_PSWEDIT || type == far3::DI_COMBOBOX;
}

bool IsCheck(int type) { return type == far3::DI_CHECKBOX || type == far3::DI_RADIOBUTTON; }

void SetShownText(::FarDialogItem& item, const std::wstring& text) {
    // Data is a fixed array in FAR 1.70's item, and one byte stays for the terminator: a text of
    // exactly sizeof item.Data bytes already counts as cut. The full wide text remains in
    // Far3Dialog::texts.
    std::string shown = Narrow(text);
    if (shown.size() >= sizeof item.Data)
        Record.Event(Format("HOST WARNING a dialog text of %u bytes is cut for the picture", (unsigned)shown.size()));
    memset(item.Data, 0, sizeof item.Data);
    memcpy(item.Data, shown.data(), std::min(shown.size(), sizeof item.Data - 1));
}

// FAR 1.70's item for the same look: the flags keep their bits below 32,
// focus and the default button become fields again, the union holds what
// the type uses.
::FarDialogItem Shown(const far3::FarDialogItem& item, const std::string& history, const std::string& mask) {
    ::FarDialogItem shown = {};
    shown.Type = item.Type;
    shown.X1 = (int)item.X1;
    shown.Y1 = (int)item.Y1;
    shown.X2 = (int)item.X2;
    shown.Y2 = (int)item.Y2;
    shown.Focus = (item.Flags & far3::DIF_FOCUS) != 0;
    shown.DefaultButton = (item.Flags & far3::DIF_DEFAULTBUTTON) != 0;
    shown.Flags = (DWORD)item.Flags;
    if (IsEdit(item.Type)) shown.Flags &= ~(DWORD)::DIF_VAREDIT;  // no such flag in FAR 3
    // History, mask and check state are alternatives, tested in this order, so a fixed edit field
    // with both DIF_HISTORY and DIF_MASKEDIT gets its history only. Just the pointers are stored:
    // the strings passed in must outlive the returned item.
    if (IsEdit(item.Type) && (item.Flags & far3::DIF_HISTORY))
        shown.History = history.c_str();
    else if (item.Type == far3::DI_FIXEDIT && (item.Flags & far3::DIF_MASKEDIT))
        shown.Mask = mask.c_str();
    else if (IsCheck(item.Type))
        shown.Selected = (int)item.Selected;
    return shown;
}

Far3Dialog* Opened(HANDLE handle) { return handle && handle != INVALID_HANDLE_VALUE ? (Far3Dialog*)handle : nullptr; }

// Needs a non-null procedure, which DialogRun tests first. The handle passed is the one DialogInit
// returned, so the procedure can send messages to the dialog.
intptr_t CallProcedure(Far3Dialog* dialog, intptr_t message, intptr_t param1, void* param2) {
    PluginCall call("the dialog procedure");
    return dialog->procedure((HANDLE)dialog, message, param1, param2);
}

// One answer played: the texts it set go into the wide texts.
int PlayRound(Far3Dialog* dialog) {
    // Only texts whose narrow form changed are widened again. Widening all of them would replace
    // an untouched text with its cut or converted picture, and would alter strings whose
    // DM_GETCONSTTEXTPTR pointers the plugin may still hold.
    std::vector<std::string> before;
    for (const ::FarDialogItem& item : dialog->shown) before.push_back(item.Data);
    int result = PlayDialog(dialog->header, dialog->shown.data(), (int)dialog->shown.size(), dialog->width,
                            dialog->height);
    for (size_t i = 0; i < dialog->shown.size(); ++i)
        if (before[i] != dialog->shown[i].Data) dialog->texts[i] = Widen(dialog->shown[i].Data);
    return result;
}

intptr_t GetText(Far3Dialog* dialog, size_t index, far3::FarDialogItemData* data) {
    const std::wstring& text = dialog->texts[index];
    // Without a usable record this is a length query; the terminator is not counted, so the caller
    // allocates one wchar_t more.
    if (!data || data->StructSize < sizeof *data) return (intptr_t)text.size();
    // A PtrLength of 0 asks for the whole text. It counts characters without the terminator, so
    // the buffer needs room for one more: with "hello" and PtrLength 3 the code copies "hel",
    // writes the 0 at index 3 and still returns 5.
    if (!data->PtrLength) data->PtrLength = text.size();
    if (data->PtrData) {
        size_t copied = std::min(text.size(), data->PtrLength);
        memcpy(data->PtrData, text.data(), copied * sizeof(wchar_t));
        data->PtrData[copied] = 0;
    }
    return (intptr_t)text.size();
}

intptr_t SetCheck(Far3Dialog* dialog, size_t index, intptr_t state) {
    ::FarDialogItem& item = dialog->shown[index];
    intptr_t old = item.Selected;
    // A toggle maps 0 to 1 and a nonzero state, 2 included, to 0; other values are stored as
    // given. The caller gets the state from before the change.
    item.Selected = state == far3::BSTATE_TOGGLE ? !old : (int)state;
    return old;
}

// The empty name marks a message as unsupported, and Far3SendDlgMessage turns it away before its
// switch. A message added here needs a case there too, otherwise it falls into the default branch,
// meant for DM_SETDLGDATA, and overwrites the dialog's data.
const char* MessageName(intptr_t message) {
    switch (message) {
    case far3::DM_GETCHECK: return "DM_GETCHECK";
    case far3::DM_SETCHECK: return "DM_SETCHECK";
    case far3::DM_GETCONSTTEXTPTR: return "DM_GETCONSTTEXTPTR";
    case far3::DM_GETTEXT: return "DM_GETTEXT";
    case far3::DM_SETTEXTPTR: return "DM_SETTEXTPTR";
    case far3::DM_GETDLGDATA: return "DM_GETDLGDATA";
    case far3::DM_SETDLGDATA: return "DM_SETDLGDATA";
    default: return "";
    }
}

}  // namespace

HANDLE WINAPI Far3DialogInit(const far3::UUID* pluginId, const far3::UUID* id, intptr_t x1, intptr_t y1, intptr_t x2,
                             intptr_t y2, const wchar_t* helpTopic, const far3::FarDialogItem* item,
                             size_t itemsNumber, intptr_t, far3::FARDIALOGFLAGS flags,
                             far3::FARWINDOWPROC dialogProc, void* param) {
    CheckPluginId("DialogInit", pluginId);
    Record.Event(Format("ID Dialog %s flags=0x%llx%s", id ? GuidText(*id).c_str() : "(null)", flags,
                        Host.ThreadNote().c_str()));
    if (!item && itemsNumber) return INVALID_HANDLE_VALUE;
    Far3Dialog* dialog = new Far3Dialog();
    // With x1 and y1 both -1, x2 and y2 are the size itself; otherwise they are inclusive corners,
    // so x1=5 and x2=74 give a width of 70.
    bool centred = x1 == -1 && y1 == -1;
    dialog->width = (int)(centred ? x2 : x2 - x1 + 1);
    dialog->height = (int)(centred ? y2 : y2 - y1 + 1);
    dialog->header = Format("x1=%d y1=%d x2=%d y2=%d help=%s", (int)x1, (int)y1, (int)x2, (int)y2,
                            helpTopic ? Quoted(Narrow(helpTopic)).c_str() : "(null)");
    // Both vectors get their full size and contents before the first item is built, since Shown
    // stores c_str() pointers into them; growing a vector later could move the strings and leave
    // those pointers dangling.
    dialog->histories.resize(itemsNumber);
    dialog->masks.resize(itemsNumber);
    for (size_t i = 0; i < itemsNumber; ++i) {
        dialog->histories[i] = Narrow(item[i].History);
        dialog->masks[i] = Narrow(item[i].Mask);
    }
    for (size_t i = 0; i < itemsNumber; ++i) {
        dialog->shown.push_back(Shown(item[i], dialog->histories[i], dialog->masks[i]));
        dialog->texts.push_back(item[i].Data ? item[i].Data : L"");
        SetShownText(dialog->shown.back(), dialog->texts.back());
        dialog->flags.push_back(item[i].Flags);
    }
    dialog->procedure = dialogProc;
    dialog->data = param;
    return (HANDLE)dialog;
}

intptr_t WINAPI Far3DialogRun(HANDLE handle) {
    Far3Dialog* dialog = Opened(handle);
    if (!dialog) return -1;
    if (dialog->procedure) {
        // With several focused items the last one wins; with none it is item 0.
        intptr_t focus = 0;
        for (size_t i = 0; i < dialog->flags.size(); ++i)
            if (dialog->flags[i] & far3::DIF_FOCUS) focus = (intptr_t)i;
        CallProcedure(dialog, far3::DN_INITDIALOG, focus, dialog->data);
    }
    // Each round starts from what the earlier answers left in the items. The sixteenth refusal
    // ends the loop with -1, the value a bad handle gives as well.
    for (int round = 1;; ++round) {
        int result = PlayRound(dialog);
        if (!dialog->procedure || CallProcedure(dialog, far3::DN_CLOSE, result, nullptr)) return result;
        Record.Event(Format("DN_CLOSE %d refused: the dialog stays", result));
        if (round == ROUND_LIMIT) {
            Record.Shown(Format("HOST WARNING the dialog procedure refused %d closes; the host gives up (-1)", round));
            return -1;
        }
    }
}

// The texts are overwritten first, so that a plugin reading a
// DM_GETCONSTTEXTPTR pointer after DialogFree fails at once.
void WINAPI Far3DialogFree(HANDLE handle) {
    Far3Dialog* dialog = Opened(handle);
    if (!dialog) return;
    for (std::wstring& text : dialog->texts) Scribble(&text[0], text.size() * sizeof(wchar_t));
    Record.Event("DIALOG free");
    delete dialog;
}

intptr_t WINAPI Far3SendDlgMessage(HANDLE handle, intptr_t message, intptr_t param1, void* param2) {
    Far3Dialog* dialog = Opened(handle);
    const char* name = MessageName(message);
    if (!dialog || !*name) {
        Record.Shown(Format("UNSUPPORTED SendDlgMessage message %d item %d -> 0%s", (int)message, (int)param1,
                            Host.ThreadNote().c_str()));
        return 0;
    }
    // A negative item number turns into a huge size_t, so the one comparison with the item count
    // below catches it too.
    size_t index = (size_t)param1;
    bool itemMessage = message != far3::DM_GETDLGDATA && message != far3::DM_SETDLGDATA;
    if (itemMessage && index >= dialog->shown.size()) {
        Record.Event(Format("DM %s item=%d -> 0 (no such item)", name, (int)param1));
        return 0;
    }
    intptr_t result = 0;
    switch (message) {
    case far3::DM_GETCHECK: result = IsCheck(dialog->shown[index].Type) ? dialog->shown[index].Selected : 0; break;
    case far3::DM_SETCHECK: result = SetCheck(dialog, index, (intptr_t)param2); break;
    // The pointer belongs to the dialog and holds until that text is set again, changed by an
    // answer or freed with the dialog.
    case far3::DM_GETCONSTTEXTPTR: result = (intptr_t)dialog->texts[index].c_str(); break;
    case far3::DM_GETTEXT: result = GetText(dialog, index, (far3::FarDialogItemData*)param2); break;
    case far3::DM_SETTEXTPTR:
        dialog->texts[index] = param2 ? (const wchar_t*)param2 : L"";
        SetShownText(dialog->shown[index], dialog->texts[index]);
        result = TRUE;
        break;
    case far3::DM_GETDLGDATA: result = (intptr_t)dialog->data; break;
    default:
        result = (intptr_t)dialog->data;
        dialog->data = param2;
        break;
    }
    // For the two text reads the record shows the text itself, in full even where DM_GETTEXT
    // copied less, as the result is only an address or a length.
    std::string answer = message == far3::DM_GETCONSTTEXTPTR || message == far3::DM_GETTEXT
                             ? Quoted(Narrow(dialog->texts[index]))
                             : Format("%d", (int)result);
    Record.Event(Format("DM %s item=%d -> %s%s", name, (int)param1, answer.c_str(), Host.ThreadNote().c_str()));
    return result;
}

// What FAR's own procedure answers: closing is allowed, the rest is left alone.
intptr_t WINAPI Far3DefDlgProc(HANDLE, intptr_t message, intptr_t, void*) {
    return message == far3::DN_CLOSE ? TRUE : 0;
}
