/*
 * Reads files and folder listings of the source tree and checks the encoding of a text. FilesOf
 * takes a folder relative to the tree, while ReadBytes opens its path as given, so a relative name
 * has to go through SourcePath first. What cannot be opened gives an empty result, not a test
 * failure.
 */
#include "source_files.h"

#include <stdio.h>
#include <windows.h>

#include <gtest/gtest.h>

std::string SourcePath(const char* relative) { return std::string("Z:") + SOURCE_DIR + "/" + relative; }

std::string ReadBytes(const std::string& path) {
    std::string bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return bytes;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    fclose(file);
    return bytes;
}

std::vector<std::string> FilesOf(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE walk = FindFirstFileA(SourcePath((folder + "/*").c_str()).c_str(), &found);
    if (walk == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(walk, &found));
    FindClose(walk);
    return names;
}

// A line end closes a line and does not open another: "a\r\nb\n" gives "a" and "b", and "\n\n"
// gives two empty lines. One CR at most is taken off each line.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

void ExpectCodePage866(const std::string& bytes, int minimumCyrillic) {
    int cyrillic = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Held unsigned, because in a signed char the bytes from 0x80 up are negative and the
        // range tests below would miss them.
        unsigned char c = bytes[i];
        if (c >= 0x80 && c <= 0xAF) ++cyrillic;
        unsigned char next = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        // UTF-8 Cyrillic is 0xD0 or 0xD1 followed by 0x80..0xBF.
        EXPECT_FALSE((c == 0xD0 || c == 0xD1) && next >= 0x80 && next <= 0xBF) << "UTF-8 at byte " << i;
        EXPECT_FALSE(c == 0xEF && next == 0xBB) << "a UTF-8 byte order mark";
    }
    EXPECT_GT(cyrillic, minimumCyrillic);
}
