/*
 * Turns a plugin's menu call into a picture, an answer from the scenario's queue and one
 * transcript event. HostMenu copies the caller's arrays into a MenuCall, PlayMenu draws and
 * records it, and Answered picks the result. That result is a line index with a break key index
 * beside it; -1 stands for Esc and for an answer that cannot be used.
 */
#include <string.h>

#include "farhost/host_state.h"
#include "farhost/pictures.h"
#include "farhost/services.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"

namespace {

std::vector<int> BreakKeyList(const int* breakKeys) {
    std::vector<int> keys;
    // The plugin's list ends with a zero key; a null pointer gives an empty list, which no break
    // key index fits.
    for (const int* key = breakKeys; key && *key; ++key) keys.push_back(*key);
    return keys;
}

std::string Fields(const std::vector<DrawnMenuLine>& lines) {
    std::string fields;
    for (const DrawnMenuLine& line : lines) {
        fields += " | ";
        if (line.separator) {
            fields += "---";
            continue;
        }
        if (line.selected) fields += ">";
        // 1 draws the default mark, and another non-zero value is itself the mark: 0x2B gives "+".
        if (line.checked) fields += line.checked == 1 ? "*" : std::string(1, (char)line.checked);
        fields += Quoted(line.text);
    }
    return fields;
}

// The line and break key of the queued answer, -1 for Esc.
int Answered(const std::vector<DrawnMenuLine>& lines, size_t breakCount, int& breakIndex, std::string& note) {
    Answer answer;
    std::string why;
    if (!Host.answers.Take(Answer::MENU, answer, why)) {
        note = UnansweredNote(why);
        return -1;
    }
    if (answer.kind == Answer::ESC) return -1;
    std::string problem;
    if (answer.index >= (int)lines.size())
        problem = Format("line %d of %d", answer.index, (int)lines.size());
    else if (lines[answer.index].separator)
        problem = Format("line %d is a separator", answer.index);
    else if (answer.breakKey >= (int)breakCount)
        problem = Format("break key %d of %d", answer.breakKey, (int)breakCount);
    // A bad answer fails the scenario, but the menu still closes as on Esc, so the plugin can
    // carry on.
    if (!problem.empty()) {
        note = " BAD ANSWER (" + problem + "; answered Esc) " + answer.source;
        Host.scriptFailed = true;
        return -1;
    }
    breakIndex = answer.breakKey;
    return answer.index;
}

}  // namespace

int PlayMenu(const MenuCall& menu, int& breakIndex) {
    std::string breakText;
    for (int key : menu.breakKeys) breakText += Format("%s0x%x", breakText.empty() ? "" : ",", key);
    Record.Picture(MenuPicture(menu.title, menu.bottom, menu.lines, menu.showAmpersand));
    // Set first because Answered writes the break index only for an accepted answer.
    breakIndex = -1;
    std::string note;
    int result = Answered(menu.lines, menu.breakKeys.size(), breakIndex, note);
    Record.Event(Format("MENU %s breaks=[%s] items=%d%s%s -> %d break=%d%s", menu.header.c_str(), breakText.c_str(),
                        menu.itemsNumber, Fields(menu.lines).c_str(), Host.ThreadNote().c_str(), result, breakIndex,
                        note.c_str()));
    return result;
}

int WINAPI HostMenu(int pluginNumber, int x, int y, int maxHeight, DWORD flags, const char* title,
                    const char* bottom, const char* helpTopic, const int* breakKeys, int* breakCode,
                    const FarMenuItem* item, int itemsNumber) {
    CheckPluginNumber("Menu", pluginNumber);
    // Set before the early return, so the caller's variable is defined on that path too.
    if (breakCode) *breakCode = -1;
    // With this flag the items have another layout, so they must not be read as FarMenuItem.
    if (flags & FMENU_USEEXT) {
        Record.Shown("UNSUPPORTED Menu with FMENU_USEEXT (answered Esc)");
        return -1;
    }
    MenuCall menu;
    for (int i = 0; item && i < itemsNumber; ++i) {
        DrawnMenuLine line;
        // Text may fill its array without a final zero, so the read is bounded by the array's
        // size.
        line.text.assign(item[i].Text, strnlen(item[i].Text, sizeof item[i].Text));
        line.selected = item[i].Selected != 0;
        line.checked = item[i].Checked;
        line.separator = item[i].Separator != 0;
        menu.lines.push_back(line);
    }
    menu.breakKeys = BreakKeyList(breakKeys);
    menu.header = Format("flags=0x%lx help=%s x=%d y=%d max=%d title=%s bottom=%s", flags, Quoted(helpTopic).c_str(),
                         x, y, maxHeight, Quoted(title).c_str(), Quoted(bottom).c_str());
    menu.title = title ? title : "";
    menu.bottom = bottom ? bottom : "";
    menu.itemsNumber = itemsNumber;
    menu.showAmpersand = (flags & FMENU_SHOWAMPERSAND) != 0;
    int breakIndex = -1;
    int result = PlayMenu(menu, breakIndex);
    if (breakCode) *breakCode = breakIndex;
    return result;
}
