#include "farhost/language.h"

#include <windows.h>

#include <string.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "farhost/text_util.h"
#include "farhost/transcript.h"

namespace {

// The host reads a language file through a 1024-byte line buffer.
const size_t LINE_LIMIT = 1023;

struct LanguageFile {
    std::string name;      // file name within the folder
    std::string language;  // the name part of ".Language=name,description"
    std::vector<std::string> lines;
};

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return SplitLines(content.str());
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
std::vector<LanguageFile> ScanFolder(const std::string& folder) {
    std::vector<LanguageFile> files;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "*.lng").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return files;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        LanguageFile file;
        file.name = data.cFileName;
        file.lines = ReadLines(folder + file.name);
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
    return files.empty() ? nullptr : &files.back();
}

}  // namespace

bool ParseMessageLine(const std::string& raw, std::string& message) {
    std::string line = Trimmed(raw);
    if (line.empty() || line[0] != '"') return false;
    size_t end = line.size();
    if (end > 1 && line[end - 1] == '"') --end;
    message.clear();
    for (size_t i = 1; i < end; ++i) {
        char c = line[i];
        char next = i + 1 < end ? line[i + 1] : 0;
        if (c == '"' && next == '"') {
            message += '"';
            ++i;
        } else if (c == '\\' && next && strchr("\\\"nrtb", next)) {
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

void LanguageTable::Configure(const std::string& pluginFolder, const std::string& key) {
    folder = pluginFolder;
    languageKey = key;
}

std::string LanguageTable::InterfaceLanguage() const {
    HKEY key;
    std::string language = "English";
    if (RegOpenKeyExA(HKEY_CURRENT_USER, languageKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return language;
    char value[256] = {0};
    DWORD size = sizeof value - 1, type = 0;
    if (RegQueryValueExA(key, "Main", nullptr, &type, (BYTE*)value, &size) == ERROR_SUCCESS && type == REG_SZ)
        language = value;
    RegCloseKey(key);
    return language;
}

void LanguageTable::Load() {
    loaded = true;
    std::string language = InterfaceLanguage();
    std::vector<LanguageFile> files = ScanFolder(folder);
    const LanguageFile* chosen = Choose(files, language);
    if (!chosen) {
        Record.Event("LANGUAGE none: no *.lng file in " + Quoted(folder) + "; every message is empty");
        return;
    }
    fileName = chosen->name;
    for (const std::string& line : chosen->lines) {
        std::string message;
        if (!ParseMessageLine(line.substr(0, LINE_LIMIT), message)) continue;
        if (line.size() > LINE_LIMIT)
            Record.Event(Format("HOST WARNING %s: message %d is longer than the host's %u-byte line and is cut",
                                fileName.c_str(), (int)messages.size(), (unsigned)LINE_LIMIT));
        messages.push_back(message);
    }
    Record.Event(Format("LANGUAGE interface=%s file=%s language=%s messages=%d", Quoted(language).c_str(),
                        Quoted(fileName).c_str(), Quoted(chosen->language).c_str(), (int)messages.size()));
}

const char* LanguageTable::Message(int id) const {
    if (id < 0 || id >= (int)messages.size()) return nullptr;
    return messages[id].c_str();
}
