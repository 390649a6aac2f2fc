/*
 * Keeps texts in counted buffers that several String handles can point at. Copying a handle adds a
 * reference; an edit first gives the handle a buffer of its own, through Unshare or, in Append, by
 * building a longer one. MakeRep sends null and empty input to a representation that a global also
 * holds. To fill a buffer directly, a caller takes WritableData, writes, then calls SetLength.
 */
#include "core/string.h"

#include <string.h>

#include "core/mem.h"

// The shared empty representation is reached from every thread; its count
// and every other count change atomically.
static StringRep* volatile sharedEmpty;

StringRep::StringRep(const char* text, int count, int room)
    : data(nullptr), length(count == -1 ? lstrlenA(text) : count), capacity(0), refCount(1) {
    Reserve((room > length ? room : length) + 1);
    if (data && length > 0) memcpy(data, text, length);
}

StringRep::~StringRep() { MemFree(data); }

// Capacity must stay above n, so that n bytes leave room for the end mark: with a capacity of 20,
// n = 19 fits and n = 20 moves the text to 36 bytes.
void StringRep::Reserve(unsigned n) {
    if (n < capacity) return;
    char* grown = static_cast<char*>(MemAlloc(n + 16));
    if (!grown) return;
    if (data) {
        memcpy(grown, data, length + 1);
        MemFree(data);
    } else {
        grown[0] = 0;
    }
    data = grown;
    capacity = n + 16;
}

void StringRep::Release() {
    if (InterlockedDecrement(&refCount) == 0) delete this;
}

StringRep* SharedEmptyRep() {
    if (!sharedEmpty) {
        // Made directly, since MakeRep would come back here. A thread whose exchange finds the
        // pointer already set drops its own copy.
        StringRep* made = new StringRep("", 0);
        if (InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&sharedEmpty), made,
                                              nullptr) != nullptr)
            made->Release();
    }
    // The global keeps a reference besides the handle's, so Unshare finds a count above 1 and
    // copies before a write.
    sharedEmpty->AddRef();
    return sharedEmpty;
}

// The global's reference is given up whether or not handles remain: those
// keep the old representation alive, and later empty strings get a new one
// instead of sharing one that the global no longer counts.
void ReleaseSharedEmptyRep() {
    StringRep* rep = sharedEmpty;
    if (!rep) return;
    sharedEmpty = nullptr;
    rep->Release();
}

const char* NamePart(const char* text) {
    const char* name = text;
    for (const char* p = text; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
    return name;
}

StringRep* String::MakeRep(const char* text, int count) {
    if (count == 0 || !text || (count == -1 && text[0] == 0)) return SharedEmptyRep();
    return new StringRep(text, count);
}

String::String() : rep(SharedEmptyRep()) {}
String::String(const char* text) : rep(MakeRep(text, -1)) {}
String::String(const char* text, int count) : rep(MakeRep(text, count)) {}
String::String(const String& other) : rep(other.rep) { rep->AddRef(); }
String::~String() { rep->Release(); }

String& String::operator=(const String& other) {
    if (this == &other) return *this;
    other.rep->AddRef();
    rep->Release();
    rep = other.rep;
    return *this;
}

String& String::operator=(const char* text) {
    if (text == rep->data) return *this;
    // Copied before the old buffer is released, as text may point into it: s = s.Data() + 3.
    StringRep* made = MakeRep(text, -1);
    rep->Release();
    rep = made;
    return *this;
}

void String::Unshare() {
    if (rep->refCount < 2) return;
    StringRep* own = new StringRep(rep->data, rep->length);
    rep->Release();
    rep = own;
}

char* String::WritableData() {
    Unshare();
    return rep->data;
}

// n must be below the capacity, as nothing grows here; -1 measures up to the end mark the caller
// wrote.
void String::SetLength(int n) {
    Unshare();
    if (n == -1) n = lstrlenA(rep->data);
    rep->length = n;
    rep->data[n] = 0;
}

String& String::Append(const char* text, int count) {
    if (!text || text[0] == 0 || count == 0) return *this;
    if (count == -1) count = lstrlenA(text);
    int newLength = rep->length + count;
    if (rep->refCount == 1 && rep->capacity > static_cast<unsigned>(newLength)) {
        memcpy(rep->data + rep->length, text, count);
        rep->length = newLength;
        rep->data[newLength] = 0;
        return *this;
    }
    StringRep* grown = new StringRep(rep->data, rep->length, newLength);
    memcpy(grown->data + grown->length, text, count);
    grown->length = newLength;
    grown->data[newLength] = 0;
    rep->Release();
    rep = grown;
    return *this;
}

// text must lie outside this string, whose buffer Reserve may free, and count must be the real
// length: -1 is not measured here.
int String::Insert(int position, const char* text, int count) {
    if (count == 0) return 0;
    Unshare();
    if (position > rep->length) position = rep->length;
    rep->Reserve(rep->length + count);
    // The extra byte carries the end mark along: two bytes put at 1 in "abcd" move four bytes from
    // 1 to 3.
    memmove(rep->data + position + count, rep->data + position, rep->length - position + 1);
    memcpy(rep->data + position, text, count);
    rep->length += count;
    return count;
}

void String::AddBackslash() {
    if (rep->length == 0 || rep->data[rep->length - 1] != '\\') Insert(rep->length, "\\", 1);
}

String String::FileName() const { return String(NamePart(Data())); }

int String::CompareIgnoreCase(const char* text) const {
    int result = CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, rep->data, rep->length, text, -1);
    // Gives no order, only equal or not; a failed comparison counts as different.
    return result == CSTR_EQUAL ? 0 : 1;
}

bool String::Equals(const char* text) const {
    return lstrlenA(text) == rep->length && memcmp(rep->data, text, rep->length) == 0;
}

String operator+(const String& left, const String& right) {
    // result shares left's buffer, so Append builds a new one and left stays unchanged.
    String result(left);
    return result.Append(right.Data(), right.Length());
}

String operator+(const char* left, const String& right) {
    String result(left);
    return result.Append(right.Data(), right.Length());
}

String operator+(const String& left, const char* right) {
    String result(left);
    return result.Append(right, -1);
}

String JoinPath(const String& directory, const String& name) {
    String result(directory);
    result.AddBackslash();
    return result.Append(name.Data(), name.Length());
}
