// The bytes of a player file: its content file when it has one, else a
// deterministic pattern of its declared size, so that a description may
// declare large or odd sizes without data.
#pragma once

#include <string>

#include "sim/player.h"

unsigned char GeneratedByte(unsigned number, uint32_t offset);

// Reads a file's bytes from the start, a piece at a time.
class ContentSource {
public:
    ContentSource(const std::string& folder, int memory, const PlayerFile& file);
    ~ContentSource();
    ContentSource(const ContentSource&) = delete;
    ContentSource& operator=(const ContentSource&) = delete;

    uint32_t Size() const { return size; }
    // The next count bytes; false when the content file cannot give them.
    bool Read(char* buffer, uint32_t count);

private:
    void* file;  // the content file, or null for the pattern
    unsigned number;
    uint32_t size;
    uint32_t offset;
};

// All of a file's bytes at once, as a download yields them.
std::string FileContent(const std::string& folder, int memory, const PlayerFile& file);
