/*
 * Measures, cuts and converts texts according to one process-wide code page. In UTF-8 the cutting
 * functions find character borders by skipping continuation bytes; in other code pages each byte
 * is a character one column wide. Conversions between the text form and the ANSI code page pass
 * through UTF-16, with WideOf and BytesOf doing the two halves. The code page has to be set before
 * texts are made, because changing it does not convert those that exist.
 */
#include "core/text_form.h"

#include "core/mem.h"

static volatile UINT textCodePage = CP_OEMCP;

void SetTextCodePage(UINT codePage) { textCodePage = codePage; }

UINT TextCodePage() { return textCodePage; }

static bool IsUtf8() { return textCodePage == CP_UTF8; }

// Continuation bytes are 80 to BF: in C3 A9, the first byte masks to C0 and starts a character,
// the second to 80 and does not.
static bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The columns of the character that starts with byte: a character beyond
// the basic plane is two UTF-16 units, drawn in two cells.
static int CharacterColumns(unsigned char byte) {
    if (!IsUtf8()) return 1;
    if (IsContinuation(byte)) return 0;
    return byte >= 0xF0 ? 2 : 1;
}

static int Length(const char* text, int bytes) { return bytes < 0 ? lstrlenA(text) : bytes; }

int TextColumns(const char* text, int bytes) {
    if (!text) return 0;
    int length = Length(text, bytes);
    if (!IsUtf8()) return length;
    int columns = 0;
    // Continuation bytes add 0, so no decoding is needed: E2 82 AC gives 1 + 0 + 0, and F0 9F 98
    // 80 gives 2.
    for (int i = 0; i < length; ++i) columns += CharacterColumns(static_cast<unsigned char>(text[i]));
    return columns;
}

bool StartsCharacter(const char* text, int offset) {
    return !IsUtf8() || !IsContinuation(static_cast<unsigned char>(text[offset]));
}

int TextBytesWithin(const char* text, int columns) {
    if (!text) return 0;
    int used = 0;
    int i = 0;
    while (text[i]) {
        int next = i + 1;
        while (text[next] && !StartsCharacter(text, next)) ++next;
        used += CharacterColumns(static_cast<unsigned char>(text[i]));
        // A character that would pass the limit is left out whole: for "aé€" in UTF-8 and 2
        // columns, the result is 3 bytes, the "a" and the two of "é".
        if (used > columns) break;
        i = next;
    }
    return i;
}

int TextTailWithin(const char* text, int columns) {
    if (!text) return 0;
    int start = lstrlenA(text);
    int used = 0;
    while (start > 0) {
        int before = start - 1;
        while (before > 0 && !StartsCharacter(text, before)) --before;
        // Going backwards, the width is known only once the first byte is reached. The result is
        // an offset, not a length: "aé€" with 1 column gives 3, where "€" starts.
        used += CharacterColumns(static_cast<unsigned char>(text[before]));
        if (used > columns) break;
        start = before;
    }
    return start;
}

// The bytes of the character that starts with lead.
static int SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    return lead >= 0xC0 ? 2 : 1;
}

// Reads only the given bytes, so text needs no end mark. For 61 C3, the last start is 1 and needs
// 2 bytes, 3 in all against a length of 2, so the result is 1; with A9 behind them it is 3.
int WholeCharactersLength(const char* text, int length) {
    if (!IsUtf8() || length <= 0) return length;
    int last = length - 1;
    while (last > 0 && !StartsCharacter(text, last)) --last;
    return last + SequenceLength(static_cast<unsigned char>(text[last])) > length ? last : length;
}

void CopyTextCut(char* buffer, int size, const char* text) {
    if (size <= 0) return;
    int length = text ? lstrlenA(text) : 0;
    if (length > size - 1) {
        length = size - 1;
        while (length > 0 && !StartsCharacter(text, length)) --length;
    }
    for (int i = 0; i < length; ++i) buffer[i] = text[i];
    buffer[length] = 0;
}

void CopyTextTail(char* buffer, int size, const char* text) {
    if (size <= 0) return;
    int length = text ? lstrlenA(text) : 0;
    // The start moves forward to a character, so the end is kept whole: C3 A9 61 into 3 bytes
    // skips 1, then 2, and copies "a".
    int skip = length > size - 1 ? length - (size - 1) : 0;
    while (skip < length && !StartsCharacter(text, skip)) ++skip;
    lstrcpynA(buffer, text ? text + skip : "", size);
}

String PaddedText(const char* text, int columns) {
    String padded(text);
    // A text already wider than columns comes back uncut.
    for (int used = TextColumns(text); used < columns; ++used) padded.Append(" ", 1);
    return padded;
}

static wchar_t* WideOf(UINT codePage, const char* text, int bytes) {
    int length = Length(text, bytes);
    // The length excludes the end mark, which is therefore set by hand below. An empty text skips
    // the call, which rejects a length of 0.
    int units = length > 0 ? MultiByteToWideChar(codePage, 0, text, length, nullptr, 0) : 0;
    if (units < 0) units = 0;
    wchar_t* wide = static_cast<wchar_t*>(MemAlloc((units + 1) * sizeof(wchar_t)));
    if (!wide) return nullptr;
    if (units > 0) MultiByteToWideChar(codePage, 0, text, length, wide, units);
    wide[units] = 0;
    return wide;
}

// exact: no best fit and no stand-in; false when a character has no place.
static bool BytesOf(UINT codePage, const wchar_t* text, int count, String& result, bool exact) {
    result = String();
    if (!text) return true;
    if (count < 0) count = lstrlenW(text);
    if (count == 0) return true;
    // UTF-8 takes neither flag nor default character.
    bool checked = exact && codePage != CP_UTF8;
    DWORD flags = checked ? WC_NO_BEST_FIT_CHARS : 0;
    BOOL usedDefault = FALSE;
    BOOL* used = checked ? &usedDefault : nullptr;
    int size = WideCharToMultiByte(codePage, flags, text, count, nullptr, 0, nullptr, used);
    if (size <= 0) return false;
    char* bytes = static_cast<char*>(MemAlloc(size + 1));
    if (!bytes) return false;
    WideCharToMultiByte(codePage, flags, text, count, bytes, size, nullptr, used);
    bool whole = !usedDefault;
    if (whole) result = String(bytes, size);
    MemFree(bytes);
    return whole;
}

wchar_t* WideFromText(const char* text, int bytes) { return WideOf(textCodePage, text ? text : "", bytes); }

String TextFromWide(const wchar_t* text, int count) {
    String result;
    BytesOf(textCodePage, text, count, result, false);
    return result;
}

bool AnsiFromText(const String& text, String& ansi) {
    // text and ansi must be different objects: clearing ansi would otherwise empty the input and
    // report success.
    ansi = String();
    if (text.Length() == 0) return true;
    wchar_t* wide = WideFromText(text.Data(), text.Length());
    if (!wide) return false;
    bool held = BytesOf(CP_ACP, wide, -1, ansi, true);
    MemFree(wide);
    return held;
}

String TextFromAnsi(const String& ansi) {
    if (ansi.Length() == 0) return String();
    wchar_t* wide = WideOf(CP_ACP, ansi.Data(), ansi.Length());
    if (!wide) return String();
    String text = TextFromWide(wide);
    MemFree(wide);
    return text;
}

String FirstCharacterNotInAnsi(const String& text) {
    const char* data = text.Data();
    for (int i = 0; i < text.Length();) {
        int next = i + 1;
        while (next < text.Length() && !StartsCharacter(data, next)) ++next;
        String ansi;
        // Each character is converted alone, so the first failure names the one to report; a
        // refused allocation counts as a failure too.
        if (!AnsiFromText(String(data + i, next - i), ansi)) return String(data + i, next - i);
        i = next;
    }
    return String();
}

WideText::~WideText() { MemFree(text); }
