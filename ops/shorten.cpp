#include "ops/shorten.h"

#include <string.h>

#include "core/text_form.h"

static const char DOTS[] = "...";
static const int DOTS_LENGTH = 3;

// Replaces text from byte keep on by the dots and the end of text that
// takes tailColumns columns.
static void KeepTail(char* text, int keep, int tailColumns) {
    int tail = keep + TextTailWithin(text + keep, tailColumns);
    memmove(text + keep + DOTS_LENGTH, text + tail, strlen(text + tail) + 1);
    memcpy(text + keep, DOTS, DOTS_LENGTH);
}

// Widths count columns as the host draws them, never bytes.
char* ShortenName(char* text, int width) {
    if (!text) return nullptr;
    if (width < 0) width = 0;
    if (TextColumns(text) <= width) return text;
    if (width > DOTS_LENGTH)
        KeepTail(text, 0, width - DOTS_LENGTH);
    else
        text[TextBytesWithin(text, width)] = 0;
    return text;
}

// Length of the root that a shortened path keeps, 0 when there is none.
static int RootLength(const char* text) {
    if (text[0] && text[1] == ':' && text[2] == '\\') return 3;
    if (text[0] != '\\' || text[1] != '\\') return 0;
    const char* serverEnd = strchr(text + 2, '\\');
    if (!serverEnd) return 0;
    const char* shareEnd = strchr(serverEnd + 1, '\\');
    if (!shareEnd) return 0;
    return static_cast<int>(shareEnd - text) + 1;
}

char* ShortenPath(char* text, int width) {
    if (!text) return nullptr;
    int root = RootLength(text);
    int rootColumns = TextColumns(text, root);
    // The root is kept only when at least two characters of the end fit behind it.
    if (root == 0 || width < rootColumns + DOTS_LENGTH + 2) return ShortenName(text, width);
    if (TextColumns(text) > width) KeepTail(text, root, width - rootColumns - DOTS_LENGTH);
    return text;
}
