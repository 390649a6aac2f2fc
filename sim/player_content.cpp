/*
 * Delivers a file's bytes in sequence, either from its content file or computed from its number
 * and the offset. The constructor settles the source once, and each successful read moves the
 * offset on, so callers take pieces in order.
 */
#include "sim/player_content.h"

#include <windows.h>

#include "sim/player_folder.h"

// 251 is prime, so the pattern does not repeat at any chunk or sector size
// and a piece delivered at the wrong offset shows.
unsigned char GeneratedByte(unsigned number, uint32_t offset) {
    // File 2 at offset 200 gives (200 + 74) % 251 = 23.
    return static_cast<unsigned char>((offset + number * 37u) % 251u);
}

ContentSource::ContentSource(const std::string& folder, int memory, const PlayerFile& file)
    : file(nullptr), number(file.number), size(file.size), offset(0) {
    HANDLE content = CreateFileW(ContentPath(folder, memory, file.number).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Without a content file the declared size stands and the pattern is used.
    if (content == INVALID_HANDLE_VALUE) return;
    this->file = content;
    // The real length replaces the size declared in the description.
    size = GetFileSize(content, nullptr);
}

ContentSource::~ContentSource() {
    if (file) CloseHandle(file);
}

bool ContentSource::Read(char* buffer, uint32_t count) {
    if (file) {
        DWORD done = 0;
        // A short read fails too, so the caller never takes a partly filled buffer for a whole
        // piece.
        if (!ReadFile(file, buffer, count, &done, nullptr) || done != count) return false;
    } else {
        for (uint32_t i = 0; i < count; ++i) buffer[i] = static_cast<char>(GeneratedByte(number, offset + i));
    }
    offset += count;
    return true;
}

std::string FileContent(const std::string& folder, int memory, const PlayerFile& file) {
    ContentSource source(folder, memory, file);
    std::string bytes(source.Size(), '\0');
    // A failed read gives an empty string, the same as an empty file.
    if (!bytes.empty() && !source.Read(&bytes[0], source.Size())) bytes.clear();
    return bytes;
}
