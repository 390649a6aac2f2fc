#include "tools/playlist_entries.h"

#include "core/string.h"
#include "core/index_sort.h"

namespace {

struct Span {
    const char* text;
    int length;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Span Trimmed(Span span) {
    while (span.length > 0 && IsBlank(span.text[0])) {
        ++span.text;
        --span.length;
    }
    while (span.length > 0 && IsBlank(span.text[span.length - 1])) --span.length;
    return span;
}

bool StartsWithIgnoreCase(Span span, const char* prefix) {
    int i = 0;
    for (; prefix[i]; ++i)
        if (i >= span.length || (span.text[i] | 0x20) != prefix[i]) return false;
    return true;
}

// The length of a URL's scheme and "://" ("http://", "file://"), or 0. One
// letter before ":" is a drive, not a scheme.
int SchemeLength(Span span) {
    int i = 0;
    while (i < span.length && (IsLetter(span.text[i]) || IsDigit(span.text[i]) || span.text[i] == '+' ||
                               span.text[i] == '-' || span.text[i] == '.'))
        ++i;
    if (i < 2 || !IsLetter(span.text[0]) || i + 3 > span.length) return 0;
    return span.text[i] == ':' && span.text[i + 1] == '/' && span.text[i + 2] == '/' ? i + 3 : 0;
}

// A URL's "%XX" escapes undone, into a new text.
String Unescaped(Span span) {
    String out;
    for (int i = 0; i < span.length; ++i) {
        int high = i + 2 < span.length ? HexValue(span.text[i + 1]) : -1;
        int low = i + 2 < span.length ? HexValue(span.text[i + 2]) : -1;
        char c = span.text[i];
        if (c == '%' && high >= 0 && low >= 0) {
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        out.Append(&c, 1);
    }
    return out;
}

// The file-name part of an entry, or an empty text when it names no file.
// The separators '\', '/' and ':' are single bytes in UTF-8 and in the ANSI
// code pages alike.
String FileNamePart(Span entry) {
    int scheme = SchemeLength(entry);
    if (scheme && !StartsWithIgnoreCase(entry, "file:")) return String();
    String path = scheme ? Unescaped(entry) : String(entry.text, entry.length);
    return String(NamePart(path.Data()));
}

class EntryReader {
public:
    EntryReader(PtrArray<PlaylistEntry>& entries, UINT codePage) : entries(entries), codePage(codePage) {}

    // False when the heap refused a block.
    bool Add(Span value) {
        String name = FileNamePart(Trimmed(value));
        if (name.Length() == 0) return true;
        PlaylistEntry* entry = new PlaylistEntry;
        if (!entry) return false;
        entry->name = WideFromCodePage(name.Data(), name.Length(), codePage, entry->length);
        if (!entry->name || !entry->key.Set(entry->name, entry->length)) {
            delete entry;
            return false;
        }
        int before = entries.count;
        entries.Add(entry);
        if (entries.count > before) return true;
        delete entry;
        return false;
    }

private:
    PtrArray<PlaylistEntry>& entries;
    UINT codePage;
};

// A .pls line "FileN=value": N's digits in number, the value in value.
bool ReadPlsLine(Span line, Span& number, Span& value) {
    if (!StartsWithIgnoreCase(line, "file")) return false;
    int i = 4;
    while (i < line.length && IsDigit(line.text[i])) ++i;
    if (i == 4 || i >= line.length || line.text[i] != '=') return false;
    number.text = line.text + 4;
    number.length = i - 4;
    value.text = line.text + i + 1;
    value.length = line.length - i - 1;
    return true;
}

// Entry numbers of any length are compared as digits: without their
// leading zeros, the longer is the greater, else the first digit that
// differs decides.
Span WithoutLeadingZeros(Span digits) {
    while (digits.length > 1 && digits.text[0] == '0') {
        ++digits.text;
        --digits.length;
    }
    return digits;
}

int CompareNumbers(int a, int b, const void* context) {
    const Span* numbers = static_cast<const Span*>(context);
    Span x = WithoutLeadingZeros(numbers[a]), y = WithoutLeadingZeros(numbers[b]);
    if (x.length != y.length) return x.length < y.length ? -1 : 1;
    for (int i = 0; i < x.length; ++i)
        if (x.text[i] != y.text[i]) return x.text[i] < y.text[i] ? -1 : 1;
    return 0;
}

// A NUL byte cannot stand in a name: it ends a line, as CR and LF do
// (alone or as CRLF), so that no entry is read across one.
bool IsLineEnd(char c) { return c == '\n' || c == '\r' || c == '\0'; }

// The lines of text, blanks trimmed, to each.
template <class Visit>
bool ForEachLine(const char* text, int length, Visit visit) {
    for (int start = 0; start < length;) {
        int end = start;
        while (end < length && !IsLineEnd(text[end])) ++end;
        Span line = Trimmed(Span{text + start, end - start});
        if (!visit(line)) return false;
        start = end + 1;
    }
    return true;
}

bool ReadM3u(const char* text, int length, EntryReader& reader) {
    return ForEachLine(text, length, [&](Span line) { return line.length == 0 || line.text[0] == '#' || reader.Add(line); });
}

// The entries in the order of their numbers, equal numbers as they stand.
bool ReadPls(const char* text, int length, EntryReader& reader) {
    ValueArray values(16, sizeof(Span));
    ValueArray numbers(16, sizeof(Span));
    ForEachLine(text, length, [&](Span line) {
        Span number, value;
        if (ReadPlsLine(line, number, value)) {
            values.Add(&value);
            numbers.Add(&number);
        }
        return true;
    });
    if (values.count != numbers.count) return false;
    int* order = static_cast<int*>(MemAlloc((values.count + 1) * sizeof(int)));
    if (!order) return false;
    for (int i = 0; i < values.count; ++i) order[i] = i;
    bool read = SortIndexes(order, values.count, CompareNumbers, numbers.items);
    for (int i = 0; read && i < values.count; ++i) read = reader.Add(*static_cast<Span*>(values.At(order[i])));
    MemFree(order);
    return read;
}

}  // namespace

int PlaylistFormatOf(const char* fileName) {
    const char* dot = nullptr;
    for (const char* p = fileName; *p; ++p)
        if (*p == '.') dot = p;
    if (!dot) return -1;
    if (lstrcmpiA(dot, ".m3u") == 0) return PLAYLIST_M3U;
    if (lstrcmpiA(dot, ".m3u8") == 0) return PLAYLIST_M3U8;
    if (lstrcmpiA(dot, ".pls") == 0) return PLAYLIST_PLS;
    return -1;
}

bool ReadPlaylistEntries(const char* text, int length, int format, UINT ansiCodePage,
                         PtrArray<PlaylistEntry>& entries) {
    bool utf8 = format == PLAYLIST_M3U8;
    if (length >= 3 && text[0] == '\xEF' && text[1] == '\xBB' && text[2] == '\xBF') {
        utf8 = true;
        text += 3;
        length -= 3;
    }
    EntryReader reader(entries, utf8 ? CP_UTF8 : ansiCodePage);
    return format == PLAYLIST_PLS ? ReadPls(text, length, reader) : ReadM3u(text, length, reader);
}
