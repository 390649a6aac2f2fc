/*
 * Tests whether a name can be given to a local file, and builds the warnings and display forms
 * that go with player names. LocalNameFault is the central check: it rules out an empty name and a
 * bad ending first, then tests the characters and device names, once on the name as given and once
 * on its ANSI form. IsSafeLocalName reduces that result to yes or no. Nothing is kept between
 * calls, so the functions can be called in any order.
 */
#include "ops/player_names.h"

#include "core/format.h"
#include "core/text_form.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/shorten.h"
#include "ui/message_builder.h"

enum { PLAYER_NAME_WIDTH = 34 };

static bool HasPathCharacter(const char* name) {
    for (const char* p = name; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') return true;
    return false;
}

static bool OnlyDotsAndBlanks(const char* name) {
    for (const char* p = name; *p; ++p)
        if (*p != '.' && *p != ' ') return false;
    return true;
}

static const char* const DeviceNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
static const char* const NumberedDevices[] = {"COM", "LPT"};

// Windows opens a device, not a file, for these names in any folder, with
// any extension and with blanks before it.
static bool IsDeviceName(const char* name) {
    // The part before the first dot counts, less its trailing blanks: "NUL .txt" is cut to "NUL ",
    // then to "NUL", length 3.
    int length = 0;
    while (name[length] && name[length] != '.') ++length;
    while (length > 0 && name[length - 1] == ' ') --length;
    // The lengths must agree before the text is compared, so "CONSOLE" does not match "CON".
    for (const char* device : DeviceNames)
        if (length == lstrlenA(device) && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name, length, device,
                                                         length) == CSTR_EQUAL)
            return true;
    // "com1" to "COM9" match here; "COM10" has five characters and does not.
    for (const char* device : NumberedDevices)
        if (length == 4 && name[3] >= '1' && name[3] <= '9' &&
            CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name, 3, device, 3) == CSTR_EQUAL)
            return true;
    return false;
}

// Characters no Windows file name holds: wildcards, quotes, redirections
// and control bytes.
static bool HasForbiddenCharacter(const char* name) {
    // Read as unsigned: where char is signed, letters from 0x80 up would be negative and pass for
    // control bytes.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p)
        if (*p < 32 || *p == '*' || *p == '?' || *p == '"' || *p == '<' || *p == '>' || *p == '|') return true;
    return false;
}

static bool IsForbidden(unsigned char c) {
    return c < 32 || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' || c == '\\' ||
           c == '/' || c == ':';
}

// Each forbidden character of name once, in the order met.
static String ForbiddenCharacters(const char* name) {
    String found;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        if (!IsForbidden(*p)) continue;
        char shown[8];
        if (*p < 32)
            FormatText(shown, sizeof shown, "0x%02X", *p);
        else
            FormatText(shown, sizeof shown, "%c", *p);
        bool again = false;
        // Looks back through the name itself, not through found: in "a?b*?" the second "?" meets
        // the first and is dropped, which gives "? *".
        for (const unsigned char* q = reinterpret_cast<const unsigned char*>(name); q < p && !again; ++q) again = *q == *p;
        if (again) continue;
        if (found.Length() > 0) found.Append(" ");
        found.Append(shown);
    }
    return found;
}

static NameFault FaultOfForm(const char* name, String& characters) {
    // Tested before the device names, so "NUL?" is reported for its "?" and not as a device.
    if (HasPathCharacter(name) || HasForbiddenCharacter(name)) {
        characters = ForbiddenCharacters(name);
        return NAME_FORBIDDEN;
    }
    return IsDeviceName(name) ? NAME_DEVICE : NAME_FINE;
}

NameFault LocalNameFault(const String& name, String& characters) {
    // Emptied first, so that a result other than NAME_FORBIDDEN leaves no characters of an earlier
    // call behind.
    characters = String();
    int length = name.Length();
    // Has to come before the last character is read at length - 1.
    if (length == 0) return NAME_EMPTY;
    // Windows drops a trailing dot or blank: the file would get another name.
    char last = name.Data()[length - 1];
    if (OnlyDotsAndBlanks(name.Data()) || last == '.' || last == ' ') return NAME_BAD_END;
    NameFault fault = FaultOfForm(name.Data(), characters);
    // The form the system's code page gives it must be as safe; a name
    // without one is checked as it stands.
    String ansi;
    if (fault == NAME_FINE && AnsiFromText(name, ansi)) fault = FaultOfForm(ansi.Data(), characters);
    return fault;
}

bool IsSafeLocalName(const String& oemName) {
    String characters;
    return LocalNameFault(oemName, characters) == NAME_FINE;
}

// A negative adviceId leaves the advice line out.
static void ShowUnsafe(const String& oemName, int adviceId) {
    char line[MAX_PATH];
    FormatText(line, sizeof line, GetMsg(MUnsafeName), oemName.Data());
    MessageBuilder box(BOX_KIND_UNSAFE_NAME, 0, "Failure");
    if (adviceId >= 0)
        box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, MUnsafeNameTitle, line, adviceId, -1);
    else
        box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, MUnsafeNameTitle, line, -1);
}

void ShowUnsafeName(const String& oemName) { ShowUnsafe(oemName, -1); }

void ShowUnsafePlayerFile(const String& oemName) { ShowUnsafe(oemName, MUnsafeNameRename); }

void CopyNameTail(char* buffer, int size, const String& text) { CopyTextTail(buffer, size, text.Data()); }

static const char PLAYER_ROOT[] = "MPIO:\\";

String PlayerDisplayName(const String& name) {
    char shortened[MAX_PATH];
    // ShortenPath works in the buffer it is given, so it gets a copy and name stays whole. The
    // width covers the name alone: with the six characters of the root, up to 40 are shown.
    CopyNameTail(shortened, sizeof shortened, name);
    return String(PLAYER_ROOT) + ShortenPath(shortened, PLAYER_NAME_WIDTH);
}

String PlayerFileName(const String& name) { return String(PLAYER_ROOT) + name; }
