// The plugin's one string type: a handle to a reference-counted, copy-on-write
// byte buffer, in the text form core/text_form.h names. All empty strings
// share one representation.
#pragma once

#include <windows.h>

struct StringRep {
    char* data;
    int length;
    unsigned capacity;
    volatile LONG refCount;

    // room: the length to make space for, when more than count (-1: count).
    StringRep(const char* text, int count, int room = -1);
    ~StringRep();
    void Reserve(unsigned n);
    void AddRef() { InterlockedIncrement(&refCount); }
    void Release();
};

StringRep* SharedEmptyRep();
void ReleaseSharedEmptyRep();

// What follows the last '\', '/' or ':' of text.
const char* NamePart(const char* text);

class String {
public:
    String();
    String(const char* text);  // NOLINT: texts convert implicitly, as paths are built from them
    String(const char* text, int count);
    String(const String& other);
    ~String();
    String& operator=(const String& other);
    String& operator=(const char* text);

    const char* Data() const { return rep->data; }
    int Length() const { return rep->length; }
    unsigned Capacity() const { return rep->capacity; }
    const StringRep* Rep() const { return rep; }

    void Unshare();
    char* WritableData();
    void SetLength(int n);
    String& Append(const char* text, int count = -1);
    int Insert(int position, const char* text, int count);
    void AddBackslash();

    String FileName() const;
    int CompareIgnoreCase(const char* text) const;
    // Byte for byte: a locale's comparison takes different names for equal.
    bool Equals(const char* text) const;

private:
    explicit String(StringRep* rep) : rep(rep) {}
    static StringRep* MakeRep(const char* text, int count);
    StringRep* rep;
};

String operator+(const String& left, const String& right);
String operator+(const char* left, const String& right);
String operator+(const String& left, const char* right);
String JoinPath(const String& directory, const String& name);
