// One host menu: its lines, title, bottom line, help topic and break keys,
// and what the user chose.
#pragma once

#include <windows.h>

#include "core/string.h"
#include "host/host.h"

struct MenuBuilder {
    BoxKind kind;
    String title;
    DWORD flags;
    String helpTopic;
    String bottom;   // callers set it directly
    int* breakKeys;  // ends with 0
    int breakCode;   // position in breakKeys of the key that closed the menu, else -1
    int x;
    int y;
    int maxHeight;
    MenuLine* items;
    int itemCount;
    bool ownsBreakKeys;

    MenuBuilder(BoxKind kind, const char* title, DWORD flags, const char* helpTopic);
    MenuBuilder(BoxKind kind, int titleId, DWORD flags, const char* helpTopic);
    ~MenuBuilder();
    MenuBuilder(const MenuBuilder&) = delete;
    MenuBuilder& operator=(const MenuBuilder&) = delete;

    // Result: the line's index, -1 when the heap refused the line.
    int AddItem(const char* text, bool selected, int checked, int separator);
    int AddItem(const char* text, bool selected, int checked);
    int AddItem(int messageId, bool selected, int checked);
    int AddSeparator();
    void SetSelected(int index);
    // Keys (virtual key code, KEY_* bits above it) up to a closing 0.
    void SetBreakKeys(int key, ...);
    // Result: the chosen line, -1 on Esc.
    int Show();
};
