// A stand-in for the host's services in unit tests: it installs itself into
// HostServices, records every Message, Menu, Dialog and Control call as it
// was handed over, and answers from queues that the test fills. GetMsg
// returns the test's texts, "M<n>" for every number the test did not set.
#pragma once

#include <windows.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/far_api.h"

struct FakeHost {
    struct MessageCall {
        int module;
        DWORD flags;
        std::optional<std::string> helpTopic;  // none for a null pointer
        bool itemsNull;
        std::vector<std::string> items;  // title first, buttons last
        int itemsNumber;
        int buttonsNumber;
    };

    struct MenuCall {
        int module;
        int x, y, maxHeight;
        DWORD flags;
        std::optional<std::string> title, bottom, helpTopic;
        bool breakKeysNull;
        std::vector<int> breakKeys;  // without the closing 0
        bool itemsNull;
        std::vector<FarMenuItem> items;
        int itemsNumber;
    };

    struct DialogCall {
        int module;
        int x1, y1, x2, y2;
        std::optional<std::string> helpTopic;
        std::vector<FarDialogItem> items;  // before the answer's edits
    };

    struct ControlCall {
        HANDLE plugin;
        int command;
        bool paramNull;
    };

    struct MenuAnswer {
        int result;
        int breakCode;  // written to BreakCode; -1: closed without a break key
    };

    // What the user does to one record before the dialog closes.
    struct DialogEdit {
        int index;
        std::optional<std::string> data;
        std::optional<int> selected;
    };

    struct DialogAnswer {
        int result;  // the closing item's index, -1 for Esc
        std::vector<DialogEdit> edits;
    };

    static constexpr int MODULE_NUMBER = 7;

    FakeHost();
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // Texts for GetMsg by message number.
    std::map<int, std::string> texts;

    // Answers, used front first; an empty queue answers -1 (Esc).
    std::deque<int> messageAnswers;
    std::deque<MenuAnswer> menuAnswers;
    std::deque<DialogAnswer> dialogAnswers;

    std::vector<MessageCall> messages;
    std::vector<MenuCall> menus;
    std::vector<DialogCall> dialogs;
    std::vector<int> msgRequests;  // every number GetMsg was asked for
    std::vector<ControlCall> controls;

    // What FCTL_GETPANELINFO reports for any panel: these items, the cursor
    // on currentItem. Every Control command answers TRUE.
    std::vector<PluginPanelItem> panelItems;
    int currentItem = 0;

    static FakeHost* current;

private:
    std::map<int, std::string> madeTexts;  // stable storage for "M<n>"
    PluginStartupInfo saved;

    static const char* WINAPI GetMsg(int module, int id);
    static int WINAPI Message(int module, DWORD flags, const char* helpTopic,
                              const char* const* items, int itemsNumber, int buttonsNumber);
    static int WINAPI Menu(int module, int x, int y, int maxHeight, DWORD flags,
                           const char* title, const char* bottom, const char* helpTopic,
                           const int* breakKeys, int* breakCode, const FarMenuItem* items,
                           int itemsNumber);
    static int WINAPI Dialog(int module, int x1, int y1, int x2, int y2, const char* helpTopic,
                             FarDialogItem* items, int itemsNumber);
    static int WINAPI Control(HANDLE plugin, int command, void* param);
};
