#include "fake_host.h"

#include <string.h>

#include "host/host_services.h"

FakeHost* FakeHost::current;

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

FakeHost::FakeHost() : saved(HostServices) {
    current = this;
    memset(&HostServices, 0, sizeof HostServices);
    HostServices.StructSize = sizeof HostServices;
    lstrcpyA(HostServices.ModuleName, "C:\\Far\\Plugins\\Mpio\\mpio.dll");
    HostServices.ModuleNumber = MODULE_NUMBER;
    HostServices.RootKey = "Software\\Far\\Plugins";
    HostServices.GetMsg = &FakeHost::GetMsg;
    HostServices.Message = &FakeHost::Message;
    HostServices.Menu = &FakeHost::Menu;
    HostServices.Dialog = &FakeHost::Dialog;
    HostServices.Control = &FakeHost::Control;
}

FakeHost::~FakeHost() {
    HostServices = saved;
    current = nullptr;
}

const char* WINAPI FakeHost::GetMsg(int, int id) {
    FakeHost& host = *current;
    host.msgRequests.push_back(id);
    auto given = host.texts.find(id);
    if (given != host.texts.end()) return given->second.c_str();
    auto made = host.madeTexts.emplace(id, "M" + std::to_string(id)).first;
    return made->second.c_str();
}

int WINAPI FakeHost::Message(int module, DWORD flags, const char* helpTopic,
                             const char* const* items, int itemsNumber, int buttonsNumber) {
    MessageCall call{module, flags, Text(helpTopic), items == nullptr, {}, itemsNumber,
                     buttonsNumber};
    for (int i = 0; items && i < itemsNumber; ++i) call.items.push_back(items[i]);
    current->messages.push_back(call);
    return Next(current->messageAnswers, -1);
}

int WINAPI FakeHost::Menu(int module, int x, int y, int maxHeight, DWORD flags, const char* title,
                          const char* bottom, const char* helpTopic, const int* breakKeys,
                          int* breakCode, const FarMenuItem* items, int itemsNumber) {
    MenuCall call{module, x, y, maxHeight, flags, Text(title), Text(bottom), Text(helpTopic),
                  breakKeys == nullptr, {}, items == nullptr, {}, itemsNumber};
    for (const int* key = breakKeys; key && *key; ++key) call.breakKeys.push_back(*key);
    if (items) call.items.assign(items, items + itemsNumber);
    current->menus.push_back(call);
    MenuAnswer answer = Next(current->menuAnswers, MenuAnswer{-1, -1});
    if (breakCode) *breakCode = answer.breakCode;
    return answer.result;
}

int WINAPI FakeHost::Dialog(int module, int x1, int y1, int x2, int y2, const char* helpTopic,
                            FarDialogItem* items, int itemsNumber) {
    DialogCall call{module, x1, y1, x2, y2, Text(helpTopic), {}};
    if (items) call.items.assign(items, items + itemsNumber);
    current->dialogs.push_back(call);
    DialogAnswer answer = Next(current->dialogAnswers, DialogAnswer{-1, {}});
    for (const DialogEdit& edit : answer.edits) {
        FarDialogItem& record = items[edit.index];
        if (edit.data) lstrcpynA(record.Data, edit.data->c_str(), sizeof record.Data);
        if (edit.selected) record.Selected = *edit.selected;
    }
    return answer.result;
}

int WINAPI FakeHost::Control(HANDLE plugin, int command, void* param) {
    FakeHost& host = *current;
    host.controls.push_back(ControlCall{plugin, command, param == nullptr});
    if (command == FCTL_GETPANELINFO && param) {
        PanelInfo& info = *static_cast<PanelInfo*>(param);
        info.Plugin = 1;
        info.PanelItems = host.panelItems.data();
        info.ItemsNumber = static_cast<int>(host.panelItems.size());
        info.CurrentItem = host.currentItem;
    }
    return TRUE;
}
