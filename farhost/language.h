// The plugin's messages as the host reads them: one *.lng file of the
// plugin's folder, chosen by its ".Language=" line against the interface
// language in the registry, loaded at the first GetMsg.
#pragma once

#include <string>
#include <vector>

class LanguageTable {
public:
    // languageKey: the HKCU key whose value "Main" names the interface language.
    void Configure(const std::string& pluginFolder, const std::string& languageKey);
    // Loads on the first call; warnings (what was chosen, what is odd) go to
    // the transcript. Not thread-safe: the caller locks.
    void Load();
    bool Loaded() const { return loaded; }
    // Null when the id is out of range.
    const char* Message(int id) const;
    const std::string& FileName() const { return fileName; }
    int Count() const { return (int)messages.size(); }

private:
    std::string InterfaceLanguage() const;

    std::string folder;
    std::string languageKey;
    bool loaded = false;
    std::string fileName;
    std::vector<std::string> messages;
};

// The text of one message line of a .lng file, with its escapes undone;
// false when the line is no message (it does not start with a quote).
bool ParseMessageLine(const std::string& line, std::string& message);
