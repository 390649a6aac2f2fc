// Names in the one form in which they are compared for an order: UTF-16,
// upper-cased by the invariant rules. The result then depends neither on the
// code page a name came in (OEM in the panel, ANSI on the player, UTF-8 in a
// playlist) nor on the user's locale, whose collation calls different names
// equal.
#pragma once

#include <windows.h>

class NameKey {
public:
    NameKey() : text(nullptr), length(0) {}
    ~NameKey();
    NameKey(const NameKey&) = delete;
    NameKey& operator=(const NameKey&) = delete;

    // False when the heap refused the block; the key is then empty.
    bool Set(const char* name, int nameLength, UINT codePage);
    bool Set(const WCHAR* name, int nameLength);

    const WCHAR* Text() const { return text; }
    int Length() const { return length; }

private:
    WCHAR* text;
    int length;
};

// The UTF-16 form of name in a new block (terminated; length without the
// terminator in wideLength); null when the heap refused it. An empty name
// gives an empty block.
WCHAR* WideFromCodePage(const char* name, int nameLength, UINT codePage, int& wideLength);

bool SameKey(const NameKey& a, const NameKey& b);

// Natural order: runs of digits compare as numbers ("2 Song" before
// "10 Song"), everything else code unit by code unit. Numbers of the same
// value are told apart by their leading zeros, fewer first, so that 0 means
// the same key.
int CompareNatural(const NameKey& a, const NameKey& b);
