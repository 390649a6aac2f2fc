// The edge between the plugin's text, the ANSI code page, and the FAR 3
// host's UTF-16. Every name the player can hold passes it both ways
// unchanged; a host text the code page cannot hold is marked, never
// stored with a stand-in character.
#pragma once

#include <wchar.h>

#include "core/string.h"

// A UTF-16 copy of the plugin's text, from the heap (MemFree); null when
// the heap refused it.
wchar_t* WideFromAnsi(const char* text);
// A text of the language file in the plugin's text: the box glyphs (the bars,
// the column line),
// which no ANSI code page has, ride as control bytes that no file name may
// hold, and WideFromAnsi gives them back.
String AnsiFromMessage(const wchar_t* text);
// The host's text in the code page. unheld, when given, is set when a
// character of it has no place there: the result then holds '?' for it,
// which no file name may contain.
String AnsiFromWide(const wchar_t* text, bool* unheld = nullptr);

// A UTF-16 copy that frees itself.
class WideCopy {
public:
    explicit WideCopy(const char* text) : text(text ? WideFromAnsi(text) : nullptr) {}
    ~WideCopy();
    WideCopy(const WideCopy&) = delete;
    WideCopy& operator=(const WideCopy&) = delete;

    // Null for a null text.
    const wchar_t* Get() const { return text; }

private:
    wchar_t* text;
};
