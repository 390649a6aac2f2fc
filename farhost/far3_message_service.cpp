// Message and Menu in FAR 3 mode: the wide texts shown as in FAR 1.70
// mode, the box's own GUID recorded before it. Break keys are FarKeys; the
// record writes them as FAR 1.70's break keys (VK | PKF_* << 16).
#include "farhost/far3_services.h"

#include "farhost/far3_host.h"
#include "farhost/host_state.h"
#include "farhost/services.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"
#include "farhost/wide_text.h"

namespace {

void RecordId(const char* service, const far3::UUID* id) {
    // The GUID goes into the record as an event of its own, and a null id is written as "(null)".
    Record.Event(Format("ID %s %s%s", service, id ? GuidText(*id).c_str() : "(null)", Host.ThreadNote().c_str()));
}

// The left and right Ctrl or Alt bits give the same flag, since a FAR 1.70 break key doesn't tell
// the sides apart. Ctrl+F5, for example, becomes 0x74 | PKF_CONTROL << 16.
int Far1BreakKey(const far3::FarKey& key) {
    int control = 0;
    if (key.ControlKeyState & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) control |= PKF_CONTROL;
    if (key.ControlKeyState & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) control |= PKF_ALT;
    if (key.ControlKeyState & SHIFT_PRESSED) control |= PKF_SHIFT;
    return key.VirtualKeyCode | (control << 16);
}

std::string ShownOrNull(const wchar_t* text) { return text ? Quoted(Narrow(text)) : Quoted((const char*)nullptr); }

}  // namespace

intptr_t WINAPI Far3Message(const far3::UUID* pluginId, const far3::UUID* id, far3::FARMESSAGEFLAGS flags, const wchar_t* helpTopic,
                            const wchar_t* const* items, size_t itemsNumber, intptr_t buttonsNumber) {
    // Read before anything else, because the recording below may make system calls that overwrite
    // the thread's last error, and the box is to carry the plugin's.
    DWORD lastError = GetLastError();
    CheckPluginId("Message", pluginId);
    RecordId("Message", id);
    MessageCall box;
    box.header = Format("flags=0x%llx help=%s", flags, ShownOrNull(helpTopic).c_str());
    // With FMSG_ALLINONE, items is not an array but one text behind a cast, so itemsNumber plays
    // no part in splitting it.
    if (items && (flags & far3::FMSG_ALLINONE)) {
        box.texts = SplitAllInOne(Narrow((const wchar_t*)items));
    } else if (items && (itemsNumber >= 2 || (flags & far3::FMSG_ERRORTYPE))) {
        // A plain box needs at least two items; an error box may come with fewer. Null items, or
        // too few of them, leave texts empty and end in the -1 below.
        for (size_t i = 0; i < itemsNumber; ++i) box.texts.push_back(Narrow(items[i]));
    }
    if (box.texts.empty()) {
        RecordNothingShown(box.header, (int)itemsNumber);
        return -1;
    }
    box.buttonsNumber = (int)buttonsNumber;
    box.buttonSet = (unsigned long)(flags & far3::FMSG_MB_MASK);
    box.errorType = (flags & far3::FMSG_ERRORTYPE) != 0;
    box.leftAlign = (flags & far3::FMSG_LEFTALIGN) != 0;
    box.lastError = lastError;
    return PlayMessage(box);
}

intptr_t WINAPI Far3Menu(const far3::UUID* pluginId, const far3::UUID* id, intptr_t x, intptr_t y, intptr_t maxHeight,
                         far3::FARMENUFLAGS flags, const wchar_t* title, const wchar_t* bottom, const wchar_t* helpTopic,
                         const far3::FarKey* breakKeys, intptr_t* breakCode, const far3::FarMenuItem* item, size_t itemsNumber) {
    CheckPluginId("Menu", pluginId);
    RecordId("Menu", id);
    // The caller's code is -1 until PlayMenu has run, and then takes whatever breakIndex holds.
    if (breakCode) *breakCode = -1;
    MenuCall menu;
    std::vector<int> shownLines;  // hidden lines are not drawn; the answer counts the shown ones
    for (size_t i = 0; item && i < itemsNumber; ++i) {
        if (item[i].Flags & far3::MIF_HIDDEN) continue;
        DrawnMenuLine line;
        line.text = Narrow(item[i].Text);
        line.selected = (item[i].Flags & far3::MIF_SELECTED) != 0;
        line.checked = (item[i].Flags & far3::MIF_CHECKED) != 0;
        line.separator = (item[i].Flags & far3::MIF_SEPARATOR) != 0;
        menu.lines.push_back(line);
        // Keeps the plugin's index for each drawn line. With items 0 and 2 shown and 1 hidden this
        // holds {0, 2}, so an answer of 1 from PlayMenu is returned as 2.
        shownLines.push_back((int)i);
    }
    // The list ends at the first key whose VirtualKeyCode is 0; a null list means no break keys.
    for (const far3::FarKey* key = breakKeys; key && key->VirtualKeyCode; ++key) menu.breakKeys.push_back(Far1BreakKey(*key));
    menu.header = Format("flags=0x%llx help=%s x=%d y=%d max=%d title=%s bottom=%s", flags,
                         ShownOrNull(helpTopic).c_str(), (int)x, (int)y, (int)maxHeight, ShownOrNull(title).c_str(),
                         ShownOrNull(bottom).c_str());
    menu.title = Narrow(title);
    menu.bottom = Narrow(bottom);
    menu.itemsNumber = (int)itemsNumber;
    menu.showAmpersand = (flags & far3::FMENU_SHOWAMPERSAND) != 0;
    int breakIndex = -1;
    int result = PlayMenu(menu, breakIndex);
    if (breakCode) *breakCode = breakIndex;
    // A negative answer chose no line and must not be used as an index.
    return result < 0 ? result : shownLines[result];
}
