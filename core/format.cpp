#include "core/format.h"

#include <windows.h>
#include <shlwapi.h>

int FormatTextV(char* buffer, int size, const char* format, va_list args) {
    if (size <= 0) return 0;
    buffer[0] = 0;
    wvnsprintfA(buffer, size, format, args);
    buffer[size - 1] = 0;
    return lstrlenA(buffer);
}

int FormatText(char* buffer, int size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int length = FormatTextV(buffer, size, format, args);
    va_end(args);
    return length;
}

void CopyLiteral(char* buffer, int size, const char* text) {
    if (size <= 0) return;
    int used = 0;
    for (const char* p = text; *p && used < size - 1; ++p) {
        if (p[0] == '%' && p[1] == '%') ++p;
        buffer[used++] = *p;
    }
    buffer[used] = 0;
}
