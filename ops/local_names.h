// Local file names as Windows compares them: without regard to case, and
// with the dots and blanks at the end, which Windows drops, left out. Names
// come in the code page of the file functions the host set.
#pragma once

#include "core/arrays.h"
#include "core/name_key.h"
#include "core/string.h"

// The local names one call has written, so that a later file of the same
// call that meets one of them is asked about.
class WrittenNames {
public:
    WrittenNames() : keys(16) {}

    // Without room on the heap the name is not kept: the file is then asked
    // about like any other that is there.
    void Add(const char* name);
    bool Holds(const char* name) const;

private:
    PtrArray<NameKey> keys;
};

// "name (n).ext": the name of a copy kept beside another of the same name;
// the number goes before the last extension.
String NumberedName(const String& name, int n);
