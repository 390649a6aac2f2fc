// Bounded formatting: texts made from names and language-file messages never
// overrun their buffers, whatever their length.
#pragma once

#include <stdarg.h>

// Formats into buffer (size bytes, terminator included), cutting what does
// not fit. Returns the length written.
int FormatText(char* buffer, int size, const char* format, ...);
int FormatTextV(char* buffer, int size, const char* format, va_list args);

// Copies a message meant for formatting without values: "%%" becomes "%",
// every other byte stays, and nothing is read for a stray placeholder.
void CopyLiteral(char* buffer, int size, const char* text);

// The decimal digits of value: the system's formatting (wvnsprintf) has no
// 64-bit numbers.
int FormatDecimal(char* buffer, int size, unsigned long long value);
