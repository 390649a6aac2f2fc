/*
 * Builds transcript text from values and takes script text apart. Format does the printf work that
 * Quoted and HandleText rely on; the helpers share no state and leave their arguments unchanged.
 */
#include "farhost/text_util.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdint.h>
#include <string.h>

// Runs vsnprintf twice, first to measure and then to write. The first pass uses up args, hence the
// copy. A formatting error (negative length) gives an empty string.
std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(length > 0 ? length : 0, '\0');
    if (length > 0) vsnprintf(&text[0], length + 1, format, again);
    va_end(again);
    return text;
}

// Null is written without quotes, which tells it apart from a text that reads "(null)".
std::string Quoted(const char* text) {
    if (!text) return "(null)";
    std::string out = "\"";
    // Unsigned, because a signed OEM byte from 0x80 up would be negative and be escaped as a
    // control byte.
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p) {
        if (*p == '"' || *p == '\\') {
            out += '\\';
            out += (char)*p;
        } else if (*p < 0x20) {
            out += Format("\\x%02x", *p);
        } else {
            out += (char)*p;
        }
    }
    return out + "\"";
}

std::string Quoted(const std::string& text) { return Quoted(text.c_str()); }

// "&Copy" gives "Copy"; a lone '&' at the very end is kept.
std::string WithoutHotkeyMarks(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;  // "&&" shows one '&'
        out += text[i];
    }
    return out;
}

std::string HandleText(const void* handle) { return Format("0x%08lx", (unsigned long)(uintptr_t)handle); }

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && _strnicmp(a.c_str(), b.c_str(), a.size()) == 0;
}

std::string Trimmed(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// The piece after a final '\n' is empty and is dropped, but only that one: "a\r\nb\n" gives "a"
// and "b", while "a\n\n" gives "a" and "". Empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}
