/*
 * Converts between the ANSI code page and UTF-16, with a detour for the box-drawing glyphs in the
 * Glyphs table. AnsiFromMessage turns those into control bytes and WideFromAnsi turns them back,
 * so both must use the same table. AnsiFromWide does no swapping and reports characters the code
 * page lacks.
 */
#include "far3/wide_text.h"

#include "core/mem.h"

namespace {

const struct {
    char byte;
    wchar_t glyph;
} Glyphs[] = {{'\x1b', L'\x2502'}, {'\x1c', L'\x2588'}, {'\x1d', L'\x2591'}, {'\x1e', L'\x2592'}, {'\x1f', L'\x2593'}};

wchar_t GlyphOf(wchar_t c) {
    for (const auto& glyph : Glyphs)
        if (c == static_cast<unsigned char>(glyph.byte)) return glyph.glyph;
    return c;
}

}  // namespace

wchar_t* WideFromAnsi(const char* text) {
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    // When the conversion fails, there is still room for the terminator, and the caller gets an
    // empty text instead of null.
    if (length <= 0) length = 1;
    wchar_t* wide = static_cast<wchar_t*>(MemAlloc(length * sizeof(wchar_t)));
    if (!wide) return nullptr;
    if (MultiByteToWideChar(CP_ACP, 0, text, -1, wide, length) <= 0) wide[0] = 0;
    for (wchar_t* c = wide; *c; ++c) *c = GlyphOf(*c);
    return wide;
}

String AnsiFromMessage(const wchar_t* text) {
    if (!text) return String();
    int length = lstrlenW(text);
    wchar_t* swapped = static_cast<wchar_t*>(MemAlloc((length + 1) * sizeof(wchar_t)));
    if (!swapped) return String();
    for (int i = 0; i < length; ++i) {
        swapped[i] = text[i];
        for (const auto& glyph : Glyphs)
            if (text[i] == glyph.glyph) swapped[i] = static_cast<unsigned char>(glyph.byte);
    }
    // The swap has to come first: the conversion would turn a glyph the code page lacks into '?'.
    String ansi = AnsiFromWide(swapped);
    MemFree(swapped);
    return ansi;
}

// No best fit: a close letter in its place would name another file.
String AnsiFromWide(const wchar_t* text, bool* unheld) {
    if (unheld) *unheld = false;
    if (!text || !text[0]) return String();
    BOOL usedDefault = FALSE;
    int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, nullptr, 0, "?", &usedDefault);
    if (size <= 0) {
        // A failure is reported like an unheld character, so the caller can tell this empty result
        // from an empty text.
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
    // size includes the terminator: \"abc\" gives 4, and the String takes 3.
    String result(ansi, size - 1);
    MemFree(ansi);
    return result;
}

WideCopy::~WideCopy() { MemFree(text); }
