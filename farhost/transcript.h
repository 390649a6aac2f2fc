// The record of a scenario: what a user would have seen goes to the console
// and the transcript file, the machine-readable events to the file only.
// The plugin draws from several threads, so every write is locked.
#pragma once

#include <stdio.h>

#include <mutex>
#include <string>
#include <vector>

class Transcript {
public:
    ~Transcript();
    bool Open(const std::string& path);
    void SetQuiet(bool quiet) { this->quiet = quiet; }

    // One event line, for the file only.
    void Event(const std::string& line);
    // One line that the user sees as well.
    void Shown(const std::string& line);
    // A drawn box, menu, dialog or panel, indented under the events.
    // toConsole false: the file only (progress boxes thinned on the console).
    void Picture(const std::vector<std::string>& lines, bool toConsole = true);

    // The clock of the operation under way (one script line).
    void StartOperation();
    unsigned long Elapsed() const;

private:
    void Write(const std::string& line, bool toConsole);

    std::mutex lock;
    FILE* file = nullptr;
    bool quiet = false;
    unsigned long operationStart = 0;
};

extern Transcript Record;
