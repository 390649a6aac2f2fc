// A GUID as the host writes it in its record: lower case, in braces.
#pragma once

#include <windows.h>
#include <stdio.h>

#include <string>

inline std::string GuidText(const GUID& guid) {
    char text[40];
    snprintf(text, sizeof text, "{%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", guid.Data1, guid.Data2,
             guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
             guid.Data4[6], guid.Data4[7]);
    return text;
}
