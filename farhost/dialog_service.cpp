/*
 * Plays a plugin's dialog without a user: it records the items and their picture, takes an answer
 * from Host.answers and writes it into the plugin's own items. HostDialog and HostDialogEx both
 * end in PlayDialog, which returns the number of the closing item, or -1 as for Esc. The items are
 * recorded before the answer touches them, and CheckAnswer has to pass before Apply runs, since
 * Apply uses the item numbers without testing them. A refused answer therefore leaves the plugin's
 * items as they were.
 */
#include <string.h>

#include "farhost/host_state.h"
#include "farhost/pictures.h"
#include "farhost/services.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"

namespace {

const char* TypeName(int type) {
    static const char* const NAMES[] = {"TEXT", "VTEXT", "SINGLEBOX", "DOUBLEBOX", "EDIT", "PSWEDIT",
                                        "FIXEDIT", "BUTTON", "CHECKBOX", "RADIOBUTTON", "COMBOBOX", "LISTBOX"};
    // The type number is the index into NAMES, so the order of the names must follow the numbering
    // of the DI_ constants.
    if (type >= 0 && type < (int)(sizeof NAMES / sizeof NAMES[0])) return NAMES[type];
    return type == 255 ? "USERCONTROL" : "UNKNOWN";
}

bool IsEdit(int type) { return type == DI_EDIT || type == DI_FIXEDIT || type == DI_PSWEDIT || type == DI_COMBOBOX; }

std::string DataText(const FarDialogItem& item) { return std::string(item.Data, strnlen(item.Data, sizeof item.Data)); }

// The first union member means what the item's type and flags say.
std::string UnionField(const FarDialogItem& item) {
    // The members share storage, so reading History or Mask from an item that holds Selected would
    // take a number for a pointer. History is tested first and wins for a masked field that has
    // both flags.
    if (IsEdit(item.Type) && (item.Flags & DIF_HISTORY)) return "history=" + Quoted(item.History);
    if (item.Type == DI_FIXEDIT && (item.Flags & DIF_MASKEDIT)) return "mask=" + Quoted(item.Mask);
    return Format("selected=%d", item.Selected);
}

void RecordItems(const FarDialogItem* items, int count) {
    for (int i = 0; i < count; ++i) {
        const FarDialogItem& item = items[i];
        // The leading number is the item's index in the array, the same numbering that answers use
        // for texts and checks.
        Record.Event(Format("DITEM %d type=%s x1=%d y1=%d x2=%d y2=%d focus=%d %s flags=0x%lx default=%d data=%s", i,
                            TypeName(item.Type), item.X1, item.Y1, item.X2, item.Y2, item.Focus,
                            UnionField(item).c_str(), item.Flags, item.DefaultButton, Quoted(DataText(item)).c_str()));
    }
}

// A radio button switched on switches off the others of its group, which
// runs from a DIF_GROUP button over the radio buttons that follow it.
void SelectRadio(FarDialogItem* items, int count, int chosen) {
    // Steps back to the start of the group: a button with DIF_GROUP, or one with no radio button
    // before it. With radio buttons 4 to 8 and DIF_GROUP on 4 and 7, choosing 5 goes back to 4,
    // clears 4, 5 and 6, stops at 7 and then sets 5.
    int first = chosen;
    while (first > 0 && !(items[first].Flags & DIF_GROUP) && items[first - 1].Type == DI_RADIOBUTTON) --first;
    // The test i == first lets the opening button through although it carries DIF_GROUP, which on
    // a later button means the next group.
    for (int i = first; i < count && items[i].Type == DI_RADIOBUTTON && (i == first || !(items[i].Flags & DIF_GROUP)); ++i)
        items[i].Selected = 0;
    items[chosen].Selected = 1;
}

// The item of the answer's button, or -1 when the dialog has fewer buttons.
int ButtonItem(const Answer& answer, const FarDialogItem* items, int count) {
    // answer.index counts buttons only, from 0 in array order: with buttons at items 3 and 6,
    // index 1 gives 6. The counter moves only when the type test has passed.
    for (int i = 0, buttons = 0; i < count; ++i)
        if (items[i].Type == DI_BUTTON && buttons++ == answer.index) return i;
    return -1;
}

// Returns the first problem found, or an empty text when the answer fits this dialog.
std::string CheckAnswer(const Answer& answer, const FarDialogItem* items, int count) {
    if (answer.byButton && ButtonItem(answer, items, count) < 0)
        return Format("button %d; the dialog has fewer", answer.index);
    // Only numbers past the end are refused; a closing item of -1 passes this test and is returned
    // as it is.
    if (!answer.byButton && answer.index >= count) return Format("closing item %d of %d", answer.index, count);
    for (const auto& text : answer.texts) {
        // The range test stands first so that items is not read past its end.
        if (text.first >= count || !IsEdit(items[text.first].Type))
            return Format("item %d is no edit field", text.first);
        if (items[text.first].Flags & DIF_VAREDIT) return Format("item %d: DIF_VAREDIT is not modelled", text.first);
    }
    for (const auto& check : answer.checks)
        if (check.first >= count || (items[check.first].Type != DI_CHECKBOX && items[check.first].Type != DI_RADIOBUTTON))
            return Format("item %d is no check box or radio button", check.first);
    return "";
}

// What the user typed and ticked, written back into the plugin's items.
std::string Apply(const Answer& answer, FarDialogItem* items, int count) {
    std::string changes;
    for (const auto& text : answer.texts) {
        FarDialogItem& item = items[text.first];
        // Clearing the whole array leaves nothing of a longer old text behind, and the zeros after
        // a shorter new one terminate it.
        memset(item.Data, 0, sizeof item.Data);
        memcpy(item.Data, text.second.data(), text.second.size());
        changes += Format(" set %d=%s", text.first, Quoted(text.second).c_str());
    }
    for (const auto& check : answer.checks) {
        // Switching a radio button on must clear its group as well; switching one off, or setting
        // a check box, touches that item alone. When two buttons of one group are switched on, the
        // later one stays.
        if (items[check.first].Type == DI_RADIOBUTTON && check.second)
            SelectRadio(items, count, check.first);
        else
            items[check.first].Selected = check.second;
        changes += Format(" check %d=%d", check.first, check.second);
    }
    return changes;
}

}  // namespace

int PlayDialog(const std::string& header, FarDialogItem* item, int itemsNumber, int width, int height) {
    Record.Event(Format("DIALOG %s items=%d%s", header.c_str(), itemsNumber, Host.ThreadNote().c_str()));
    RecordItems(item, itemsNumber);
    Record.Picture(DialogPicture(item, itemsNumber, width, height));

    Answer answer;
    std::string why, note, changes;
    // Stays -1 when there is no answer, when the answer is of another kind, and when it does not
    // fit the dialog.
    int result = -1;
    if (!Host.answers.Take(Answer::DIALOG, answer, why)) {
        note = UnansweredNote(why);
    } else if (answer.kind == Answer::DIALOG) {
        std::string problem = CheckAnswer(answer, item, itemsNumber);
        if (problem.empty()) {
            changes = Apply(answer, item, itemsNumber);
            // A button answer is turned into the item's index in the whole array, since that is
            // what the plugin compares the result with.
            result = answer.byButton ? ButtonItem(answer, item, itemsNumber) : answer.index;
        } else {
            note = " BAD ANSWER (" + problem + "; answered Esc) " + answer.source;
            // The plugin carries on as after Esc, but the run is marked as failed, so a script
            // that no longer matches the dialog does not pass unnoticed.
            Host.scriptFailed = true;
        }
    }
    Record.Event(Format("DIALOG -> %d%s%s", result, changes.c_str(), note.c_str()));
    return result;
}

int WINAPI HostDialog(int pluginNumber, int x1, int y1, int x2, int y2, const char* helpTopic, FarDialogItem* item,
                      int itemsNumber) {
    CheckPluginNumber("Dialog", pluginNumber);
    // With a count of 0 the loops further down do not touch the pointer, so a null item array is
    // drawn as an empty dialog.
    if (!item || itemsNumber < 0) itemsNumber = 0;
    // With both x1 and y1 at -1, x2 and y2 are the width and height. Otherwise they are the
    // inclusive far corner: x1 = 5 and x2 = 74 make 70 columns.
    bool centred = x1 == -1 && y1 == -1;
    return PlayDialog(Format("x1=%d y1=%d x2=%d y2=%d help=%s", x1, y1, x2, y2, Quoted(helpTopic).c_str()), item,
                      itemsNumber, centred ? x2 : x2 - x1 + 1, centred ? y2 : y2 - y1 + 1);
}

int WINAPI HostDialogEx(int pluginNumber, int x1, int y1, int x2, int y2, const char* helpTopic, FarDialogItem* item,
                        int itemsNumber, DWORD, DWORD flags, void* dialogProc, long) {
    // Adds its own line and then takes the path of HostDialog, so one DialogEx call shows as a
    // DIALOGEX line followed by a DIALOG line.
    Record.Event(Format("DIALOGEX flags=0x%lx%s", flags, Host.ThreadNote().c_str()));
    // Whatever the plugin does in its dialog procedure does not happen here, so the items and the
    // result may differ from those under a real host.
    if (dialogProc) Record.Shown("HOST WARNING DialogEx: the dialog procedure is not called");
    return HostDialog(pluginNumber, x1, y1, x2, y2, helpTopic, item, itemsNumber);
}
