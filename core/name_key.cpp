/*
 * Builds upper-case UTF-16 keys from names and compares them, for equality or in natural order. A
 * name in a code page is first widened and then takes the same path as a wide one. The comparisons
 * walk both keys by length, so an empty key is never read.
 */
#include "core/name_key.h"

#include "core/mem.h"

NameKey::~NameKey() { MemFree(text); }

WCHAR* WideFromCodePage(const char* name, int nameLength, UINT codePage, int& wideLength) {
    wideLength = nameLength > 0 ? MultiByteToWideChar(codePage, 0, name, nameLength, nullptr, 0) : 0;
    // One unit more than needed: the zero-filled block supplies the terminator, and an empty name
    // still gets a block. The caller frees it with MemFree.
    WCHAR* wide = static_cast<WCHAR*>(MemAlloc((wideLength + 1) * sizeof(WCHAR)));
    if (!wide) return nullptr;
    if (wideLength > 0) MultiByteToWideChar(codePage, 0, name, nameLength, wide, wideLength);
    return wide;
}

bool NameKey::Set(const WCHAR* name, int nameLength) {
    // The old text goes first, so name must not point into this key.
    MemFree(text);
    length = 0;
    text = static_cast<WCHAR*>(MemAlloc((nameLength + 1) * sizeof(WCHAR)));
    if (!text) return false;
    // Plain upper-casing maps unit for unit, so nameLength units are room enough and the last one
    // stays zero.
    if (nameLength > 0) length = LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, name, nameLength, text, nameLength);
    return true;
}

bool NameKey::Set(const char* name, int nameLength, UINT codePage) {
    int wideLength;
    WCHAR* wide = WideFromCodePage(name, nameLength, codePage, wideLength);
    bool made = wide && Set(wide, wideLength);
    MemFree(wide);
    return made;
}

bool SameKey(const NameKey& a, const NameKey& b) {
    if (a.Length() != b.Length()) return false;
    for (int i = 0; i < a.Length(); ++i)
        if (a.Text()[i] != b.Text()[i]) return false;
    return true;
}

static bool IsDigit(WCHAR c) { return c >= L'0' && c <= L'9'; }

static int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

// One run of digits starting at at: where its significant digits start and
// where it ends.
struct DigitRun {
    int start;
    int end;
};

static DigitRun ReadRun(const WCHAR* text, int length, int at) {
    // Leading zeros are stepped over: "007" has its start at the 7, and "000" is left with no
    // significant digits, which ranks it below any other number.
    DigitRun run = {at, at};
    while (run.start < length && text[run.start] == L'0') ++run.start;
    run.end = run.start;
    while (run.end < length && IsDigit(text[run.end])) ++run.end;
    return run;
}

// The values of two runs: longer is greater, then digit by digit.
static int CompareRuns(const WCHAR* a, DigitRun ra, const WCHAR* b, DigitRun rb) {
    // Comparing digits without converting them lets numbers of any length compare with no
    // overflow.
    int lengthA = ra.end - ra.start, lengthB = rb.end - rb.start;
    if (lengthA != lengthB) return Sign(lengthA - lengthB);
    for (int k = 0; k < lengthA; ++k)
        if (a[ra.start + k] != b[rb.start + k]) return Sign(a[ra.start + k] - b[rb.start + k]);
    return 0;
}

int CompareNatural(const NameKey& a, const NameKey& b) {
    const WCHAR *ta = a.Text(), *tb = b.Text();
    int la = a.Length(), lb = b.Length();
    int i = 0, j = 0, zeros = 0;
    while (i < la && j < lb) {
        if (IsDigit(ta[i]) && IsDigit(tb[j])) {
            DigitRun ra = ReadRun(ta, la, i), rb = ReadRun(tb, lb, j);
            int byValue = CompareRuns(ta, ra, tb, rb);
            if (byValue) return byValue;
            // Only the first difference in zeros is kept, and it decides only if all else is
            // equal: "A7" goes before "A007", but "A007B" before "A7C".
            if (!zeros) zeros = Sign((ra.start - i) - (rb.start - j));
            i = ra.end;
            j = rb.end;
            continue;
        }
        if (ta[i] != tb[j]) return Sign(ta[i] - tb[j]);
        ++i;
        ++j;
    }
    // One key is the beginning of the other, up to leading zeros, and the one that ends first goes
    // first.
    if (i < la || j < lb) return i < la ? 1 : -1;
    return zeros;
}
