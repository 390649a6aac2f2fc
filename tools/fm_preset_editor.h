#pragma once

// The value of the decimal digits of a frequency field, other characters
// (the point, blanks) skipped.
unsigned ReadDigits(const char* text);
