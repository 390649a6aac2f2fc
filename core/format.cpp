/*
 * Writes text into fixed buffers, always leaving room for the terminator and cutting what does not
 * fit.
 */
#include "core/format.h"

#include <windows.h>
#include <shlwapi.h>

#include "core/text_form.h"

int FormatTextV(char* buffer, int size, const char* format, va_list args) {
    if (size <= 0) return 0;
    buffer[0] = 0;
    wvnsprintfA(buffer, size, format, args);
    buffer[size - 1] = 0;
    // A cut text ends before a character, never inside one.
    int length = WholeCharactersLength(buffer, lstrlenA(buffer));
    buffer[length] = 0;
    return length;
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
        // Skips the first sign of a pair and copies the second, so "50%% of %s" becomes "50% of
        // %s".
        if (p[0] == '%' && p[1] == '%') ++p;
        buffer[used++] = *p;
    }
    buffer[used] = 0;
}

int FormatDecimal(char* buffer, int size, unsigned long long value) {
    // The largest 64-bit value has 20 digits. They are stored last digit first: 305 is held as 5,
    // 0, 3 and read back from the end.
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    int used = 0;
    while (count > 0 && used < size - 1) buffer[used++] = digits[--count];
    // A short buffer keeps the leading digits: 12345 with size 3 gives "12".
    if (size > 0) buffer[used] = 0;
    return used;
}
