// Names read from the player are outside input: checks and display forms.
#pragma once

#include "core/string.h"

// False for a name that would leave the folder it is joined to: empty, a
// path separator or drive colon (in either code page's form), only dots
// and blanks (which Windows reads as the folder itself or its parent), or a
// device name such as NUL, CON or COM1; and for one that Windows cannot
// create as it stands: a dot or blank at its end, a wildcard, quote or
// redirection character, a control byte.
bool IsSafeLocalName(const String& oemName);

// Why a name cannot be a local file's name as it stands, by the same rules.
enum NameFault {
    NAME_FINE,
    NAME_EMPTY,
    NAME_FORBIDDEN,  // path separators, wildcards, quotes, redirections, control characters
    NAME_BAD_END,    // a dot or blank at its end, or nothing else
    NAME_DEVICE,     // NUL, CON, COM1, ...
};
// characters: with NAME_FORBIDDEN, each such character once, blank between
// them, a control character as its number ("0x1B").
NameFault LocalNameFault(const String& name, String& characters);
// The warning that such a name is not given to a local file.
void ShowUnsafeName(const String& oemName);
// The same for a file of the player, which says to rename it there.
void ShowUnsafePlayerFile(const String& oemName);

// Copies the end of text that fits into size bytes: names are shortened from
// the front for display, so the tail is what is shown.
void CopyNameTail(char* buffer, int size, const String& text);

// "MPIO:\" and the name cut to 34 characters, as steps show a player file.
String PlayerDisplayName(const String& name);
// "MPIO:\" and the whole name, as a box names a player file.
String PlayerFileName(const String& name);
