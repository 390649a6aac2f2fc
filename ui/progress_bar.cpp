/*
 * Builds a text progress bar from two glyphs, taken from a message where it supplies them and from
 * block characters otherwise, then repeated cell by cell.
 */
#include "ui/progress_bar.h"

#include "core/text_form.h"
#include "host/host.h"
#include "host/messages.h"

// The first character of text into glyph; the bytes it took, 0 for none.
static int TakeGlyph(const char* text, char* glyph) {
    if (!text[0]) return 0;
    int length = 1;
    while (text[length] && !StartsCharacter(text, length)) ++length;
    // Leaving before the copy keeps what glyph already held, so the defaults set in ReadBarGlyphs
    // survive.
    if (length > BAR_GLYPH_BYTES) return 0;
    for (int i = 0; i < length; ++i) glyph[i] = text[i];
    glyph[length] = 0;
    return length;
}

BarGlyphs ReadBarGlyphs() {
    BarGlyphs glyphs;
    TakeGlyph(TextFromWide(L"\x2588").Data(), glyphs.done);
    TakeGlyph(TextFromWide(L"\x2591").Data(), glyphs.rest);
    const char* text = GetMsg(MBarGlyphs);
    if (!text) return glyphs;
    int first = TakeGlyph(text, glyphs.done);
    // The second glyph starts where the first ended; without a first, both defaults stay.
    if (first > 0) TakeGlyph(text + first, glyphs.rest);
    return glyphs;
}

BarGlyphs SwappedGlyphs(const BarGlyphs& glyphs) {
    BarGlyphs swapped;
    lstrcpyA(swapped.done, glyphs.rest);
    lstrcpyA(swapped.rest, glyphs.done);
    return swapped;
}

void FillBar(char* line, int cells, int done, const BarGlyphs& glyphs) {
    if (done < 0) done = 0;
    if (done > cells) done = cells;
    // Counts bytes, not cells: 10 cells of three-byte glyphs put the terminator at line[30].
    int used = 0;
    for (int i = 0; i < cells; ++i)
        for (const char* glyph = i < done ? glyphs.done : glyphs.rest; *glyph; ++glyph) line[used++] = *glyph;
    line[used] = 0;
}
