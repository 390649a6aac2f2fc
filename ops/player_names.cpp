#include "ops/player_names.h"

#include "ops/shorten.h"

enum { PLAYER_NAME_WIDTH = 34 };

static bool HasPathCharacter(const char* name) {
    for (const char* p = name; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') return true;
    return false;
}

static bool OnlyDotsAndBlanks(const char* name) {
    for (const char* p = name; *p; ++p)
        if (*p != '.' && *p != ' ') return false;
    return true;
}

bool IsSafeLocalName(const String& oemName) {
    if (oemName.Length() == 0 || OnlyDotsAndBlanks(oemName.Data())) return false;
    return !HasPathCharacter(oemName.Data()) && !HasPathCharacter(oemName.ToAnsi().Data());
}

void CopyNameTail(char* buffer, int size, const String& text) {
    int skip = text.Length() >= size ? text.Length() - (size - 1) : 0;
    lstrcpynA(buffer, text.Data() + skip, size);
}

String PlayerDisplayName(const String& name) {
    char shortened[MAX_PATH];
    CopyNameTail(shortened, sizeof shortened, name);
    return String("MPIO:\\") + ShortenPath(shortened, PLAYER_NAME_WIDTH);
}
