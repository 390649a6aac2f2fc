#include "far3/wide_text.h"

#include "core/mem.h"

wchar_t* WideFromAnsi(const char* text) {
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0) length = 1;
    wchar_t* wide = static_cast<wchar_t*>(MemAlloc(length * sizeof(wchar_t)));
    if (!wide) return nullptr;
    if (MultiByteToWideChar(CP_ACP, 0, text, -1, wide, length) <= 0) wide[0] = 0;
    return wide;
}

// No best fit: a close letter in its place would name another file.
String AnsiFromWide(const wchar_t* text, bool* unheld) {
    if (unheld) *unheld = false;
    if (!text || !text[0]) return String();
    BOOL usedDefault = FALSE;
    int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, nullptr, 0, "?", &usedDefault);
    if (size <= 0) {
        if (unheld) *unheld = true;
        return String();
    }
    char* ansi = static_cast<char*>(MemAlloc(size));
    if (!ansi) {
        if (unheld) *unheld = true;
        return String();
    }
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, ansi, size, "?", &usedDefault);
    if (unheld) *unheld = usedDefault != FALSE;
    String result(ansi, size - 1);
    MemFree(ansi);
    return result;
}

WideCopy::~WideCopy() { MemFree(text); }
