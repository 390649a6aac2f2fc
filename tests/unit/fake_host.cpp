/*
 * Plays the host for unit tests by recording calls and replaying scripted answers. Message, Menu
 * and Dialog each copy their arguments into a log entry first and then take the front of their own
 * answer queue, so a test fills the queues before the code under test runs and reads the logs
 * afterwards. Construction redirects the global CurrentHost and destruction puts the earlier host
 * back, so nested instances must end in reverse order.
 */
#include "fake_host.h"

#include <string.h>

// Keeps null apart from empty text: null gives no value, "" gives an empty string. The copy lets
// the log outlive the caller's buffer.
static std::optional<std::string> Text(const char* text) {
    if (!text) return std::nullopt;
    return std::string(text);
}

template <class T>
static T Next(std::deque<T>& queue, T whenEmpty) {
    if (queue.empty()) return whenEmpty;
    T answer = queue.front();
    queue.pop_front();
    return answer;
}

FakeHost::FakeHost() : saved(CurrentHost) { CurrentHost = this; }

FakeHost::~FakeHost() { CurrentHost = saved; }

const char* FakeHost::GetMsg(int id) {
    msgRequests.push_back(id);
    auto given = texts.find(id);
    if (given != texts.end()) return given->second.c_str();
    // emplace leaves an existing entry alone, and map nodes stay put as others are added, so
    // pointers handed out earlier remain valid.
    auto made = madeTexts.emplace(id, "M" + std::to_string(id)).first;
    return made->second.c_str();
}

int FakeHost::Message(BoxKind kind, DWORD flags, const char* helpTopic, const char* const* lines, int lineCount,
                      int buttonCount) {
    MessageCall call{kind, flags, Text(helpTopic), lines == nullptr, {}, lineCount, buttonCount};
    // A null list skips the loop, while lineCount is still logged as passed.
    for (int i = 0; lines && i < lineCount; ++i) call.items.push_back(lines[i]);
    messages.push_back(call);
    return Next(messageAnswers, -1);
}

int FakeHost::Menu(BoxKind kind, int x, int y, int maxHeight, DWORD flags, const char* title, const char* bottom,
                   const char* helpTopic, const int* breakKeys, int* breakCode, const MenuLine* lines,
                   int lineCount) {
    MenuCall call{kind, x, y, maxHeight, flags, Text(title), Text(bottom), Text(helpTopic), breakKeys == nullptr, {},
                  lines == nullptr, {}, lineCount};
    for (const int* key = breakKeys; key && *key; ++key) call.breakKeys.push_back(*key);
    if (lines) call.items.assign(lines, lines + lineCount);
    menus.push_back(call);
    MenuAnswer answer = Next(menuAnswers, MenuAnswer{-1, -1});
    if (breakCode) *breakCode = answer.breakCode;
    return answer.result;
}

int FakeHost::Dialog(BoxKind kind, DWORD flags, int width, int height, const char* helpTopic, DialogRecord* items,
                     int count) {
    DialogCall call{kind, flags, width, height, Text(helpTopic), {}};
    if (items) call.items.assign(items, items + count);
    dialogs.push_back(call);
    DialogAnswer answer = Next(dialogAnswers, DialogAnswer{-1, {}});
    for (const DialogEdit& edit : answer.edits) {
        // The index is used unchecked: a scripted edit needs non-null items and an index from 0 to
        // count - 1.
        DialogRecord& record = items[edit.index];
        // lstrcpynA cuts longer text to fit and still ends it with a zero.
        if (edit.data) lstrcpynA(record.Data, edit.data->c_str(), sizeof record.Data);
        if (edit.selected) record.Selected = *edit.selected;
    }
    return answer.result;
}

bool FakeHost::Panel(void* panel, PanelRequest request) {
    panelCalls.push_back(PanelCall{panel, request});
    return true;
}

bool FakeHost::GetCurrentItem(void*, PanelItem& item) {
    // With no panelItems the default currentItem of 0 already fails, since 0 >= 0, and item stays
    // untouched.
    if (currentItem < 0 || currentItem >= static_cast<int>(panelItems.size())) return false;
    item = panelItems[currentItem];
    return true;
}

bool FakeHost::GetOtherPanel(void*, OtherPanel& other) {
    other.hostFolder = true;
    return true;
}

bool FakeHost::IsActivePanel(void* panel) { return panel == activePanel; }

bool FakeHost::Confirms(Confirmation which) { return unconfirmed.count(which) == 0; }

DWORD FakeHost::ReadSetting(const char* name, DWORD defaultValue) {
    // find, unlike [], does not add the name to settings, so a read leaves no trace there.
    auto found = settings.find(name);
    return found == settings.end() ? defaultValue : found->second;
}

void FakeHost::WriteSetting(const char* name, DWORD value) { settings[name] = value; }

// The console's own title, as both hosts have it.
void FakeHost::SetTitle(const char* title) { SetConsoleTitleA(title); }
