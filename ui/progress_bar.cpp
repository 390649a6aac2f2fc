#include "ui/progress_bar.h"

#include "host/host.h"
#include "host/messages.h"

BarGlyphs ReadBarGlyphs() {
    const char* text = GetMsg(MBarGlyphs);
    BarGlyphs glyphs = {'\xDB', '\xB0'};
    if (text && text[0]) {
        glyphs.done = text[0];
        if (text[1]) glyphs.rest = text[1];
    }
    return glyphs;
}

void FillBar(char* line, int cells, int done, BarGlyphs glyphs) {
    if (done < 0) done = 0;
    if (done > cells) done = cells;
    for (int i = 0; i < cells; ++i) line[i] = i < done ? glyphs.done : glyphs.rest;
    line[cells] = 0;
}
