#include <windows.h>

#include "farhost/wide_text.h"

#include "farhost/text_util.h"

namespace {

bool IsHex(char c) { return isxdigit((unsigned char)c) != 0; }

}  // namespace

std::string Narrow(const wchar_t* text) {
    if (!text) return "";
    std::string shown;
    // One UTF-16 unit at a time, so that a loss can be pinned to its character; a surrogate pair
    // becomes two escapes.
    for (const wchar_t* c = text; *c; ++c) {
        char bytes[8];
        BOOL lost = FALSE;
        // Without WC_NO_BEST_FIT_CHARS a lookalike letter could be substituted without setting
        // lost.
        int length = WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, c, 1, bytes, sizeof bytes, nullptr, &lost);
        if (length > 0 && !lost)
            shown.append(bytes, length);
        else
            shown += Format("\\u%04x", (unsigned)*c);
    }
    return shown;
}

std::string Narrow(const std::wstring& text) { return Narrow(text.c_str()); }

std::wstring Widen(const std::string& text) {
    std::wstring wide;
    size_t plain = 0;
    // Converts the pending run [plain, end) whole, which keeps double-byte OEM characters
    // together.
    auto flush = [&](size_t end) {
        if (end > plain) {
            int length = MultiByteToWideChar(CP_OEMCP, 0, text.data() + plain, (int)(end - plain), nullptr, 0);
            std::wstring part(length, L'\0');
            MultiByteToWideChar(CP_OEMCP, 0, text.data() + plain, (int)(end - plain), &part[0], length);
            wide += part;
        }
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 6 > text.size() || text[i + 1] != 'u' || !IsHex(text[i + 2]) ||
            !IsHex(text[i + 3]) || !IsHex(text[i + 4]) || !IsHex(text[i + 5]))
            continue;
        flush(i);
        wide += (wchar_t)strtoul(text.substr(i + 2, 4).c_str(), nullptr, 16);
        plain = i + 6;
        i += 5;
    }
    flush(text.size());
    return wide;
}

bool FromUtf8(const std::string& bytes, std::wstring& text) {
    text.clear();
    // The API returns 0 for zero length, which would look like invalid input.
    if (bytes.empty()) return true;
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), (int)bytes.size(), nullptr, 0);
    if (length <= 0) return false;
    text.assign(length, L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), (int)bytes.size(), &text[0], length);
    return true;
}

std::string GuidText(const GUID& guid) {
    return Format("{%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", guid.Data1, guid.Data2, guid.Data3,
                  guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                  guid.Data4[6], guid.Data4[7]);
}
