/*
 * Picks one .lng file for a plugin and holds its messages by number. Configure sets the folder and
 * the registry key and must come before Load, which asks for the interface language, reads the
 * .lng files of the folder, chooses one and parses its lines. A message's id is its position among
 * the lines that start with a quote, so other lines do not count. With wide set, each message is
 * also kept as a wide string in wideMessages under the same id.
 */
#include "farhost/language.h"

#include <windows.h>

#include <string.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "farhost/text_util.h"
#include "farhost/transcript.h"
#include "farhost/wide_text.h"

namespace {

// The host reads a language file through a 1024-byte line buffer.
const size_t LINE_LIMIT = 1023;

struct LanguageFile {
    std::string name;      // file name within the folder
    std::string language;  // the name part of ".Language=name,description"
    std::vector<std::string> lines;
    bool bom = false;
};

const char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

// bom: whether the file starts with a UTF-8 byte order mark, which is cut
// off, so that the ".Language=" line is found.
std::vector<std::string> ReadLines(const std::string& path, bool cutBom, bool& bom) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    std::string text = content.str();
    bom = cutBom && text.compare(0, 3, BYTE_ORDER_MARK) == 0;
    return SplitLines(bom ? text.substr(3) : text);
}

// The first call only measures. The length is passed explicitly, so no terminator is counted, and
// an empty text gives an empty string.
std::wstring FromOem(const std::string& text) {
    int length = MultiByteToWideChar(CP_OEMCP, 0, text.data(), (int)text.size(), nullptr, 0);
    std::wstring wide(length > 0 ? length : 0, L'\0');
    if (length > 0) MultiByteToWideChar(CP_OEMCP, 0, text.data(), (int)text.size(), &wide[0], length);
    return wide;
}

std::string LanguageOf(const std::vector<std::string>& lines) {
    const std::string key = ".language=";
    for (const std::string& raw : lines) {
        std::string line = Trimmed(raw);
        if (line.size() >= key.size() && SameTextIgnoringCase(line.substr(0, key.size()), key)) {
            std::string value = line.substr(key.size());
            return Trimmed(value.substr(0, value.find(',')));
        }
    }
    return "";
}

// NTFS lists a folder in name order; the host takes the files as listed.
std::vector<LanguageFile> ScanFolder(const std::string& folder, bool wide) {
    std::vector<LanguageFile> files;
    WIN32_FIND_DATAA data;
    // folder must end in a separator, as the pattern is simply appended.
    HANDLE find = FindFirstFileA((folder + "*.lng").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return files;
    do {
        // continue in a do loop goes to the condition, so the next file is still fetched.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        LanguageFile file;
        file.name = data.cFileName;
        file.lines = ReadLines(folder + file.name, wide, file.bom);
        file.language = LanguageOf(file.lines);
        files.push_back(file);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    std::sort(files.begin(), files.end(), [](const LanguageFile& a, const LanguageFile& b) {
        return _stricmp(a.name.c_str(), b.name.c_str()) < 0;
    });
    return files;
}

const LanguageFile* Choose(const std::vector<LanguageFile>& files, const std::string& language) {
    for (const LanguageFile& file : files)
        if (SameTextIgnoringCase(file.language, language)) return &file;
    for (const LanguageFile& file : files)
        if (SameTextIgnoringCase(file.language, "English")) return &file;
    // With neither language present the last file by name is taken. The pointer goes into files,
    // which must outlive it.
    return files.empty() ? nullptr : &files.back();
}

}  // namespace

bool ParseMessageLine(const std::string& raw, std::string& message) {
    std::string line = Trimmed(raw);
    if (line.empty() || line[0] != '"') return false;
    size_t end = line.size();
    // Only one closing quote is dropped and a missing one is accepted, which matters for a line
    // that Load has cut.
    if (end > 1 && line[end - 1] == '"') --end;
    message.clear();
    for (size_t i = 1; i < end; ++i) {
        char c = line[i];
        // 0 at the end of the text, so a backslash just before the closing quote stays a
        // backslash. The escape test below needs next to be nonzero because strchr also finds the
        // terminator.
        char next = i + 1 < end ? line[i + 1] : 0;
        if (c == '"' && next == '"') {
            message += '"';
            ++i;
        } else if (c == '\\' && next && strchr("\\\"nrtb", next)) {
            // The two tables run in parallel: n is at index 2 in from, and to has a newline there.
            // An escape not listed keeps its backslash.
            static const char from[] = "\\\"nrtb";
            static const char to[] = "\\\"\n\r\t\b";
            message += to[strchr(from, next) - from];
            ++i;
        } else {
            message += c;
        }
    }
    return true;
}

void LanguageTable::Configure(const std::string& pluginFolder, const std::string& key, bool wideTexts) {
    folder = pluginFolder;
    languageKey = key;
    wide = wideTexts;
}

std::string LanguageTable::InterfaceLanguage() const {
    HKEY key;
    std::string language = "English";
    if (RegOpenKeyExA(HKEY_CURRENT_USER, languageKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return language;
    char value[256] = {0};
    // One byte of the zeroed buffer is held back, so the value is terminated even if the registry
    // stores it without a zero. A value that is too long, or not REG_SZ, leaves English.
    DWORD size = sizeof value - 1, type = 0;
    if (RegQueryValueExA(key, "Main", nullptr, &type, (BYTE*)value, &size) == ERROR_SUCCESS && type == REG_SZ)
        language = value;
    RegCloseKey(key);
    return language;
}

void LanguageTable::Load() {
    // Set before the search, so a folder without a language file counts as loaded too. Messages
    // are appended, so Load is to run once.
    loaded = true;
    std::string language = InterfaceLanguage();
    std::vector<LanguageFile> files = ScanFolder(folder, wide);
    const LanguageFile* chosen = Choose(files, language);
    if (!chosen) {
        Record.Event("LANGUAGE none: no *.lng file in " + Quoted(folder) + "; every message is empty");
        return;
    }
    fileName = chosen->name;
    bool utf8 = true;  // FAR 3 without a byte order mark: until a line is no UTF-8
    for (const std::string& line : chosen->lines) {
        std::string message;
        if (!ParseMessageLine(line.substr(0, LINE_LIMIT), message)) continue;
        if (line.size() > LINE_LIMIT)
            Record.Event(Format("HOST WARNING %s: message %d is longer than the host's %u-byte line and is cut",
                                fileName.c_str(), (int)messages.size(), (unsigned)LINE_LIMIT));
        messages.push_back(message);
        if (!wide) continue;
        std::wstring text;
        utf8 = utf8 && FromUtf8(message, text);
        wideMessages.push_back(utf8 ? text : FromOem(message));
    }
    if (wide && !chosen->bom)
        Record.Shown(Format("HOST WARNING %s has no UTF-8 byte order mark: FAR 3 reads it as %s text",
                            fileName.c_str(), utf8 ? "UTF-8" : "partly OEM"));
    Record.Event(Format("LANGUAGE interface=%s file=%s language=%s messages=%d%s", Quoted(language).c_str(),
                        Quoted(fileName).c_str(), Quoted(chosen->language).c_str(), (int)messages.size(),
                        !wide ? "" : chosen->bom ? " encoding=utf-8" : " encoding=none"));
}

const char* LanguageTable::Message(int id) const {
    if (id < 0 || id >= (int)messages.size()) return nullptr;
    return messages[id].c_str();
}

// wideMessages is filled only when wide is set; otherwise every id gives null.
const wchar_t* LanguageTable::WideMessage(int id) const {
    if (id < 0 || id >= (int)wideMessages.size()) return nullptr;
    return wideMessages[id].c_str();
}
