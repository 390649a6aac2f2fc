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
