// One host message box: a title, text lines and separators in the order of
// addition, then the buttons, as the host takes them in one array.
#pragma once

#include <windows.h>

#include "core/string.h"
#include "host/box_kinds.h"

struct MessageBuilder {
    BoxKind kind;
    DWORD flags;
    String helpTopic;
    char** lines;  // owned copies; the last buttonCount entries are the buttons
    int lineCount;
    int buttonCount;

    MessageBuilder(BoxKind kind, DWORD flags, const char* helpTopic);
    ~MessageBuilder();
    MessageBuilder(const MessageBuilder&) = delete;
    MessageBuilder& operator=(const MessageBuilder&) = delete;

    void AddLine(const char* text);
    void AddLine(int messageId);
    void AddFormatted(const char* format, ...);
    void AddSeparator();
    // Result: the button's index among the buttons (-1 when the heap refused it).
    int AddButton(const char* text);
    int AddButton(int messageId);
    // Result: the chosen button, -1 on Esc.
    int Show();
    // Adds the values up to a closing -1 as lines: below 2000 a message
    // number, otherwise the address of a text; then shows the box.
    template <class... Lines>
    int ShowLines(DWORD boxFlags, Lines... lines) {
        // Widened one by one: through "..." a 64-bit build reads an int's
        // slot as a pointer with whatever lies above it.
        const INT_PTR values[] = {LineValue(lines)...};
        return ShowLineValues(boxFlags, values);
    }

private:
    bool Append(const char* text);
    static INT_PTR LineValue(int messageId) { return messageId; }
    static INT_PTR LineValue(const char* text) { return reinterpret_cast<INT_PTR>(text); }
    int ShowLineValues(DWORD boxFlags, const INT_PTR* values);
};
