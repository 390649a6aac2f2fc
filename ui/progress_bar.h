// The bars of the connect wait box and of the progress box.
#pragma once

struct BarGlyphs {
    char done;
    char rest;
};

// The two glyphs of message 36; a message too short for them gives visible
// default blocks instead of an empty bar.
BarGlyphs ReadBarGlyphs();

// cells characters: done of them the done glyph, the rest the other one;
// terminated.
void FillBar(char* line, int cells, int done, BarGlyphs glyphs);
