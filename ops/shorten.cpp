#include "ops/shorten.h"

#include <string.h>

static const char DOTS[] = "...";
static const int DOTS_LENGTH = 3;

// Replaces text from keep on by the dots and the last tailLength characters.
static void KeepTail(char* text, int length, int keep, int tailLength) {
    memmove(text + keep + DOTS_LENGTH, text + length - tailLength, tailLength + 1);
    memcpy(text + keep, DOTS, DOTS_LENGTH);
}

char* ShortenName(char* text, int width) {
    if (!text) return nullptr;
    if (width < 0) width = 0;
    int length = static_cast<int>(strlen(text));
    if (length <= width) return text;
    if (width > DOTS_LENGTH)
        KeepTail(text, length, 0, width - DOTS_LENGTH);
    else
        text[width] = 0;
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
    // The root is kept only when at least two characters of the end fit behind it.
    if (root == 0 || width < root + DOTS_LENGTH + 2) return ShortenName(text, width);
    int length = static_cast<int>(strlen(text));
    if (length > width) KeepTail(text, length, root, width - root - DOTS_LENGTH);
    return text;
}
