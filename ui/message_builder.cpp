#include "ui/message_builder.h"

#include <stdarg.h>

#include "core/arrays.h"
#include "core/format.h"
#include "host/host.h"
#include "host/messages.h"

// The host draws a body line that starts with this byte as a separator.
static const char SEPARATOR_LINE[] = "\x01";
// Values of a ShowLines list below this are message numbers, not addresses.
static const UINT_PTR FIRST_TEXT_ADDRESS = 2000;
static const int FORMAT_BUFFER_SIZE = 260;

MessageBuilder::MessageBuilder(BoxKind kind, DWORD flags, const char* helpTopic)
    : kind(kind), flags(flags), helpTopic(helpTopic), lines(nullptr), lineCount(0), buttonCount(0) {}

MessageBuilder::~MessageBuilder() {
    for (int i = 0; i < lineCount; ++i) MemFree(lines[i]);
    MemFree(lines);
}

// Appends a copy of text as the last entry, growing the array by exactly one;
// on a refused block the box keeps what it had.
bool MessageBuilder::Append(const char* text) {
    char* copy = DupText(text);
    if (!copy) return false;
    void* grown = MemRealloc(lines, (lineCount + 1) * sizeof(char*));
    if (!grown) {
        MemFree(copy);
        return false;
    }
    lines = static_cast<char**>(grown);
    lines[lineCount++] = copy;
    return true;
}

void MessageBuilder::AddLine(const char* text) {
    if (!Append(text)) return;
    char* copy = lines[lineCount - 1];
    for (int i = 1; i <= buttonCount; ++i) lines[lineCount - i] = lines[lineCount - i - 1];
    lines[lineCount - buttonCount - 1] = copy;
}

void MessageBuilder::AddLine(int messageId) { AddLine(GetMsg(messageId)); }

void MessageBuilder::AddFormatted(const char* format, ...) {
    // Bounded: a longer result is cut to the 259 characters that fit.
    char buffer[FORMAT_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    FormatTextV(buffer, sizeof buffer, format, args);
    va_end(args);
    AddLine(buffer);
}

void MessageBuilder::AddSeparator() { AddLine(SEPARATOR_LINE); }

int MessageBuilder::AddButton(const char* text) {
    if (!Append(text)) return -1;
    return buttonCount++;
}

int MessageBuilder::AddButton(int messageId) { return AddButton(GetMsg(messageId)); }

int MessageBuilder::Show() {
    return CurrentHost->Message(kind, flags, helpTopic.Data(), lines, lineCount, buttonCount);
}

int MessageBuilder::ShowLineValues(DWORD boxFlags, const INT_PTR* values) {
    flags = boxFlags;
    for (; *values != -1; ++values) {
        if (static_cast<UINT_PTR>(*values) < FIRST_TEXT_ADDRESS)
            AddLine(static_cast<int>(*values));
        else
            AddLine(reinterpret_cast<const char*>(*values));
    }
    // The plugin's own Ok text instead of the host's: the button-set field
    // is one value, so only a plain Ok set is replaced.
    if ((flags & BOX_BUTTONS_MASK) == BOX_BUTTONS_OK) {
        AddButton(MOk);
        flags &= ~BOX_BUTTONS_MASK;
    }
    return Show();
}
