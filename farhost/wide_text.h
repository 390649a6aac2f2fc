// FAR 3's UTF-16 texts as the record shows them: the same OEM bytes the
// FAR 1.70 mode shows, so that one scenario and one picture serve both;
// a character the OEM code page lacks is written \uXXXX (hex, lower case).
// Scripts name files and folders the same way.
#pragma once

#include <string>

std::string Narrow(const wchar_t* text);
std::string Narrow(const std::wstring& text);
// OEM bytes, with \uXXXX read as that character.
std::wstring Widen(const std::string& text);
// Strict UTF-8; false on an invalid sequence.
bool FromUtf8(const std::string& bytes, std::wstring& text);
// A GUID as the record shows it: {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}.
std::string GuidText(const GUID& guid);
