// A stand-in for the host in unit tests: it installs itself as CurrentHost,
// records every message box, menu, dialog and panel request as it was handed
// over, and answers from queues that the test fills. GetMsg returns the
// test's texts, "M<n>" for every number the test did not set. Its text is
// the OEM code page, as the 1.70 host's.
#pragma once

#include <windows.h>

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/host.h"

struct FakeHost : HostInterface {
    struct MessageCall {
        BoxKind kind;
        DWORD flags;
        std::optional<std::string> helpTopic;  // none for a null pointer
        bool itemsNull;
        std::vector<std::string> items;  // title first, buttons last
        int itemsNumber;
        int buttonsNumber;
    };

    struct MenuCall {
        BoxKind kind;
        int x, y, maxHeight;
        DWORD flags;
        std::optional<std::string> title, bottom, helpTopic;
        bool breakKeysNull;
        std::vector<int> breakKeys;  // without the closing 0
        bool itemsNull;
        std::vector<MenuLine> items;
        int itemsNumber;
    };

    struct DialogCall {
        BoxKind kind;
        DWORD flags;
        int width, height;
        std::optional<std::string> helpTopic;
        std::vector<DialogRecord> items;  // before the answer's edits
    };

    struct PanelCall {
        void* panel;
        PanelRequest request;
    };

    struct MenuAnswer {
        int result;
        int breakCode;  // written to breakCode; -1: closed without a break key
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
    std::vector<PanelCall> panelCalls;

    // What GetCurrentItem reports for any panel: these items, the cursor on
    // currentItem. Every panel request succeeds; the other panel is an empty
    // one of the host's.
    std::vector<PanelItem> panelItems;
    int currentItem = 0;
    // The panel IsActivePanel answers true for.
    void* activePanel = nullptr;

    std::map<std::string, DWORD> settings;
    // The confirmations the user has switched off; the others are asked for.
    std::set<Confirmation> unconfirmed;

    const char* GetMsg(int id) override;
    int Message(BoxKind kind, DWORD flags, const char* helpTopic, const char* const* lines, int lineCount,
                int buttonCount) override;
    int Menu(BoxKind kind, int x, int y, int maxHeight, DWORD flags, const char* title, const char* bottom,
             const char* helpTopic, const int* breakKeys, int* breakCode, const MenuLine* lines,
             int lineCount) override;
    int Dialog(BoxKind kind, DWORD flags, int width, int height, const char* helpTopic, DialogRecord* items,
               int count) override;
    bool Panel(void* panel, PanelRequest request) override;
    bool GetCurrentItem(void* panel, PanelItem& item) override;
    bool GetOtherPanel(void* panel, OtherPanel& other) override;
    void GetOtherSelection(void*, PtrArray<PanelItem>&) override {}
    bool IsActivePanel(void* panel) override;
    bool Confirms(Confirmation which) override;
    DWORD ReadSetting(const char* name, DWORD defaultValue) override;
    void WriteSetting(const char* name, DWORD value) override;
    void SetTitle(const char* title) override;

private:
    std::map<int, std::string> madeTexts;  // stable storage for "M<n>"
    HostInterface* saved;
};
