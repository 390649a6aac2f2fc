// A 1.70 service table that records what the plugin hands over: installed
// into HostServices with the 1.70 layer as the shared code's host.
#pragma once

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

#include "far1/far_api.h"

struct RecordedServices {
    static constexpr int MODULE_NUMBER = 7;

    struct MessageCall {
        int module;
        DWORD flags;
        std::vector<std::string> items;
        int buttonsNumber;
    };

    struct MenuCall {
        int module;
        DWORD flags;
        bool breakKeysNull;
        std::vector<int> breakKeys;  // without the closing 0
        bool itemsNull;
        std::vector<FarMenuItem> items;
    };

    struct DialogCall {
        int module;
        int x1, y1, x2, y2;
        bool ex;      // through DialogEx
        DWORD flags;  // DialogEx's
        std::vector<FarDialogItem> items;  // as handed over
    };

    struct ControlCall {
        HANDLE plugin;
        int command;
        void* param;
    };

    RecordedServices();
    ~RecordedServices();
    RecordedServices(const RecordedServices&) = delete;
    RecordedServices& operator=(const RecordedServices&) = delete;

    std::vector<MessageCall> messages;
    std::vector<MenuCall> menus;
    std::vector<DialogCall> dialogs;
    std::vector<ControlCall> controls;

    // The menu's break code and the user's edits of the dialog's records.
    int menuBreakCode = -1;
    std::vector<FarDialogItem> dialogAnswer;  // written over the records when not empty
    int dialogResult = -1;
    // What FCTL_GETPANELINFO and FCTL_GETANOTHERPANELINFO report.
    PanelInfo panel = {};
    // What ACTL_GETFARVERSION and ACTL_GETCONFIRMATIONS answer.
    DWORD farVersion = 0;
    DWORD confirmations = 0;

    static RecordedServices* current;

private:
    PluginStartupInfo saved;
};
