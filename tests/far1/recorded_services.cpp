/*
 * Stands in for a FAR 1.70 host in tests. Constructing a RecordedServices saves the global
 * HostServices table and fills it with the functions below; destroying it puts the saved table
 * back. The functions get no context argument, so they find the live object through the static
 * current pointer, and one object at a time can serve them. Message, Menu, both dialog calls and
 * Control append what they were given to its lists, while the replies come from fields a test sets
 * before it runs the plugin's code.
 */
#include "recorded_services.h"

#include <string.h>

#include "far1/far_services.h"
#include "far1/host_adapter.h"

RecordedServices* RecordedServices::current;

namespace {

const char* WINAPI GetMsg(int, int) { return "text"; }

int WINAPI Message(int module, DWORD flags, const char*, const char* const* items, int itemsNumber,
                   int buttonsNumber) {
    RecordedServices::MessageCall call{module, flags, {}, buttonsNumber};
    // Copied into strings, so the record outlives the caller's array; each item must be a non-null
    // string.
    for (int i = 0; i < itemsNumber; ++i) call.items.push_back(items[i]);
    RecordedServices::current->messages.push_back(call);
    return 0;
}

int WINAPI Menu(int module, int, int, int, DWORD flags, const char*, const char*, const char*, const int* breakKeys,
                int* breakCode, const FarMenuItem* items, int itemsNumber) {
    RecordedServices& services = *RecordedServices::current;
    RecordedServices::MenuCall call{module, flags, breakKeys == nullptr, {}, items == nullptr, {}};
    // The list ends at its first 0. A null list and an empty one both record no keys, so
    // breakKeysNull tells them apart.
    for (const int* key = breakKeys; key && *key; ++key) call.breakKeys.push_back(*key);
    if (items) call.items.assign(items, items + itemsNumber);
    services.menus.push_back(call);
    if (breakCode) *breakCode = services.menuBreakCode;
    return 0;
}

int Answer(RecordedServices::DialogCall call, FarDialogItem* items, int itemsNumber) {
    RecordedServices& services = *RecordedServices::current;
    // Copied before the answer is written over the records, so the test sees them as the plugin
    // handed them over.
    call.items.assign(items, items + itemsNumber);
    services.dialogs.push_back(call);
    // The shorter length wins: an answer of 2 records to a dialog of 7 replaces items 0 and 1 and
    // leaves the other five.
    for (size_t i = 0; i < services.dialogAnswer.size() && i < static_cast<size_t>(itemsNumber); ++i)
        items[i] = services.dialogAnswer[i];
    return services.dialogResult;
}

int WINAPI Dialog(int module, int x1, int y1, int x2, int y2, const char*, FarDialogItem* items, int itemsNumber) {
    return Answer({module, x1, y1, x2, y2, false, 0, {}}, items, itemsNumber);
}

int WINAPI DialogEx(int module, int x1, int y1, int x2, int y2, const char*, FarDialogItem* items, int itemsNumber,
                    DWORD, DWORD flags, void*, long) {
    return Answer({module, x1, y1, x2, y2, true, flags, {}}, items, itemsNumber);
}

int WINAPI Control(HANDLE plugin, int command, void* param) {
    RecordedServices& services = *RecordedServices::current;
    services.controls.push_back({plugin, command, param});
    if ((command == FCTL_GETPANELINFO || command == FCTL_GETANOTHERPANELINFO) && param)
        *static_cast<PanelInfo*>(param) = services.panel;
    return TRUE;
}

int WINAPI AdvControl(int, int command, void*) {
    RecordedServices& services = *RecordedServices::current;
    if (command == ACTL_GETFARVERSION) return static_cast<int>(services.farVersion);
    if (command == ACTL_GETCONFIRMATIONS) return static_cast<int>(services.confirmations);
    return 0;
}

}  // namespace

RecordedServices::RecordedServices() : saved(HostServices) {
    current = this;
    // Services not set below stay null, so a call to one of them fails at once instead of reaching
    // a real host.
    memset(&HostServices, 0, sizeof HostServices);
    HostServices.StructSize = sizeof HostServices;
    HostServices.ModuleNumber = MODULE_NUMBER;
    HostServices.RootKey = "Software\\MpioLayerTest";
    HostServices.GetMsg = GetMsg;
    HostServices.Message = Message;
    HostServices.Menu = Menu;
    HostServices.Dialog = Dialog;
    HostServices.DialogEx = DialogEx;
    HostServices.Control = Control;
    HostServices.AdvControl = AdvControl;
    UseFar1Host();
}

RecordedServices::~RecordedServices() {
    HostServices = saved;
    // The functions above dereference current unchecked, so none may be called from here until
    // another object is built.
    current = nullptr;
}
