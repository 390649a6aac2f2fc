/*
 * Writes the record to a file and echoes part of it to the console. Event and Shown differ only in
 * the flag passed to Write; Picture holds the lock over its whole loop, so no other thread's line
 * falls between two rows.
 */
#include "farhost/transcript.h"

#include <windows.h>

Transcript Record;

Transcript::~Transcript() {
    if (file) fclose(file);
}

bool Transcript::Open(const std::string& path) {
    // Binary mode keeps '\n' from becoming "\r\n"; an existing file is emptied.
    file = fopen(path.c_str(), "wb");
    return file != nullptr;
}

void Transcript::Event(const std::string& line) { Write(line, false); }

void Transcript::Shown(const std::string& line) { Write(line, true); }

void Transcript::Picture(const std::vector<std::string>& lines, bool toConsole) {
    std::lock_guard<std::mutex> guard(lock);
    bool console = toConsole && !quiet;
    for (const std::string& line : lines) {
        std::string indented = "    " + line + "\n";
        if (file) fwrite(indented.data(), 1, indented.size(), file);
        if (console) fwrite(indented.data(), 1, indented.size(), stdout);
    }
    if (file) fflush(file);
    if (console) fflush(stdout);
}

void Transcript::StartOperation() { operationStart = GetTickCount(); }

// Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
unsigned long Transcript::Elapsed() const { return GetTickCount() - operationStart; }

// Flushed line by line: a plugin that brings the host down still leaves a
// transcript up to its last event.
void Transcript::Write(const std::string& line, bool toConsole) {
    // Not recursive: never call Write with the lock held.
    std::lock_guard<std::mutex> guard(lock);
    std::string text = line + "\n";
    if (file) {
        fwrite(text.data(), 1, text.size(), file);
        fflush(file);
    }
    if (toConsole && !quiet) {
        fwrite(text.data(), 1, text.size(), stdout);
        fflush(stdout);
    }
}
