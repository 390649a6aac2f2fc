/*
 * Remembers the names a call has written and builds numbered ones, comparing by key so that
 * spellings Windows takes for one file meet.
 */
#include "ops/local_names.h"

#include "core/format.h"
#include "core/text_form.h"

// The key of name as the file system tells names apart.
static bool SetLocalKey(NameKey& key, const char* name) {
    int length = lstrlenA(name);
    while (length > 0 && (name[length - 1] == '.' || name[length - 1] == ' ')) --length;
    return key.Set(name, length, TextCodePage());
}

void WrittenNames::Add(const char* name) {
    NameKey* key = new NameKey;
    if (!key) return;
    if (!SetLocalKey(*key, name)) {
        delete key;
        return;
    }
    // An unchanged count is the only sign used here that the array did not take the key, which
    // must then be freed.
    int before = keys.count;
    keys.Add(key);
    if (keys.count == before) delete key;
}

bool WrittenNames::Holds(const char* name) const {
    NameKey wanted;
    if (!SetLocalKey(wanted, name)) return false;
    for (int i = 0; i < keys.count; ++i)
        if (SameKey(*keys.At(i), wanted)) return true;
    return false;
}

String NumberedName(const String& name, int n) {
    const char* text = name.Data();
    const char* dot = nullptr;
    for (const char* p = text; *p; ++p)
        if (*p == '.') dot = p;
    // A name that starts with its only dot has no extension.
    int stem = dot && dot != text ? static_cast<int>(dot - text) : name.Length();
    char number[16];
    FormatText(number, sizeof number, " (%d)", n);
    // With n 2, "a.tar.gz" has a stem of 5 and gives "a.tar (2).gz"; without an extension the last
    // part is empty.
    return String(text, stem) + number + String(text + stem);
}
