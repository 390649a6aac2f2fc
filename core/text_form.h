// The form of the plugin's own text, set by the host layer at start-up: the
// bytes of one code page. FAR 1.70 draws OEM bytes, one column each; a host
// that draws UTF-16 gets UTF-8, one column for each UTF-16 unit, as it puts
// each unit into a cell of its own. Every width, cut and conversion of the
// shared code goes through here, so that no other code knows the form.
#pragma once

#include <windows.h>

#include "core/string.h"

// CP_OEMCP, CP_ACP or CP_UTF8; the OEM code page until a layer says otherwise.
void SetTextCodePage(UINT codePage);
UINT TextCodePage();

// The columns that the host draws for text, or for its first bytes.
int TextColumns(const char* text, int bytes = -1);
// The bytes of the longest start of text that takes at most columns columns;
// never a part of a character.
int TextBytesWithin(const char* text, int columns);
// Where the longest end of text that takes at most columns columns starts.
int TextTailWithin(const char* text, int columns);
// Whether the byte at offset starts a character (the end of text counts).
bool StartsCharacter(const char* text, int offset);
// The first length bytes of text less a character they hold only in part.
int WholeCharactersLength(const char* text, int length);
// lstrcpyn for texts: at most size - 1 bytes, cut before a character.
void CopyTextCut(char* buffer, int size, const char* text);
// The end of text that fits into size bytes, from a character's start.
void CopyTextTail(char* buffer, int size, const char* text);

// text with blanks behind it up to columns columns, as "%-*s" pads bytes.
String PaddedText(const char* text, int columns);

// A UTF-16 copy of text (its first bytes), from the heap (MemFree); null
// when the heap refused it.
wchar_t* WideFromText(const char* text, int bytes = -1);
String TextFromWide(const wchar_t* text, int count = -1);

// The player keeps its names, and the system gives its texts, in the ANSI
// code page. Into it no character goes with a stand-in or a look-alike
// letter: false, and ansi empty, when a character has no place there.
bool AnsiFromText(const String& text, String& ansi);
String TextFromAnsi(const String& ansi);
// The first character of text that the ANSI code page cannot hold, as
// text; empty when it holds them all.
String FirstCharacterNotInAnsi(const String& text);

// A UTF-16 copy that frees itself.
class WideText {
public:
    explicit WideText(const char* text) : text(text ? WideFromText(text) : nullptr) {}
    explicit WideText(const String& text) : text(WideFromText(text.Data(), text.Length())) {}
    ~WideText();
    WideText(const WideText&) = delete;
    WideText& operator=(const WideText&) = delete;

    // Null for a null text, or when the heap refused the copy.
    const wchar_t* Get() const { return text; }

private:
    wchar_t* text;
};
