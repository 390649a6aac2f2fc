// The plugin's messages as the host reads them: one *.lng file of the
// plugin's folder, chosen by its ".Language=" line against the interface
// language in the registry, loaded at the first GetMsg. FAR 3 reads the
// files as UTF-8 after a byte order mark; without one, each line as UTF-8
// until a line is no valid UTF-8, and from there on as OEM text.
#pragma once

#include <string>
#include <vector>

class LanguageTable {
public:
    // languageKey: the HKCU key whose value "Main" names the interface language.
    // wide: as FAR 3 reads them, for WideMessage.
    void Configure(const std::string& pluginFolder, const std::string& languageKey, bool wide = false);
    // Loads on the first call; warnings (what was chosen, what is odd) go to
    // the transcript. Not thread-safe: the caller locks.
    void Load();
    bool Loaded() const { return loaded; }
    // Null when the id is out of range.
    const char* Message(int id) const;
    const wchar_t* WideMessage(int id) const;
    const std::string& FileName() const { return fileName; }
    int Count() const { return (int)messages.size(); }

private:
    std::string InterfaceLanguage() const;

    std::string folder;
    std::string languageKey;
    bool wide = false;
    bool loaded = false;
    std::string fileName;
    std::vector<std::string> messages;
    std::vector<std::wstring> wideMessages;
};

// The text of one message line of a .lng file, with its escapes undone;
// false when the line is no message (it does not start with a quote).
bool ParseMessageLine(const std::string& line, std::string& message);
