// The bars of the connect wait box and of the progress box.
#pragma once

// A glyph is one character of the plugin's text: up to four bytes.
enum { BAR_GLYPH_BYTES = 4 };

struct BarGlyphs {
    char done[BAR_GLYPH_BYTES + 1];
    char rest[BAR_GLYPH_BYTES + 1];
};

// The bytes of a bar of cells characters, terminator included.
constexpr int BarBufferSize(int cells) { return cells * BAR_GLYPH_BYTES + 1; }

// The two glyphs of message 36; a message too short for them gives visible
// default blocks instead of an empty bar.
BarGlyphs ReadBarGlyphs();
// The glyphs the other way round.
BarGlyphs SwappedGlyphs(const BarGlyphs& glyphs);

// cells characters: done of them the done glyph, the rest the other one;
// terminated. line holds BarBufferSize(cells) bytes.
void FillBar(char* line, int cells, int done, const BarGlyphs& glyphs);
