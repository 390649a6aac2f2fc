#include "sim/kept_description.h"

#include <windows.h>

#include <mutex>

#include "sim/player_folder.h"
#include "sim/player_text.h"

namespace {

// File-system clocks may be coarse (FAT keeps two seconds), so two writes
// close together can leave the same size and last-write time. A description
// read less than this long after its last write is therefore compared byte
// by byte at the next call; an older one only by its size and time.
const ULONGLONG SETTLE_TIME = 2 * 10000000ull;  // in 100 ns units

struct FileStamp {
    ULONGLONG written = 0;
    ULONGLONG size = ~0ull;  // no file has it: a stamp not yet taken

    bool operator==(const FileStamp& other) const { return written == other.written && size == other.size; }
};

ULONGLONG Ticks(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

ULONGLONG Now() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return Ticks(now);
}

bool StampOf(const std::wstring& path, FileStamp& stamp) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
    stamp.written = Ticks(data.ftLastWriteTime);
    stamp.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

struct Kept {
    std::string folder;
    std::string text;  // what player was parsed from
    PlayerSnapshot player;
    FileStamp stamp;      // of the file text was read from
    bool settled = false; // text was read long enough after the last write
};

std::mutex Lock;
Kept Description;

}  // namespace

// The stamp is taken before the file is read: a write in between leaves a
// newer text under an older stamp, which only costs one more read.
PlayerSnapshot KeptPlayer(const std::string& folder, std::string& error) {
    std::lock_guard<std::mutex> guard(Lock);
    Kept& kept = Description;
    if (kept.folder != folder) {
        kept = Kept();
        kept.folder = folder;
    }
    ULONGLONG now = Now();
    std::wstring path = DescriptionPath(folder);
    FileStamp stamp;
    bool found = StampOf(path, stamp);
    if (found && kept.player && kept.settled && stamp == kept.stamp) return kept.player;
    std::string text;
    if (!found || !ReadWholeFile(path, text)) {
        kept.player.reset();
        error = "no player.txt in " + folder;
        return nullptr;
    }
    if (!kept.player || text != kept.text) {
        Player parsed;
        if (!ParsePlayer(text, parsed, error)) {
            kept.player.reset();
            return nullptr;
        }
        kept.player = std::make_shared<const Player>(std::move(parsed));
        kept.text.swap(text);
    }
    kept.stamp = stamp;
    kept.settled = now > stamp.written && now - stamp.written >= SETTLE_TIME;
    return kept.player;
}

bool WriteKeptPlayer(const std::string& folder, const Player& player) {
    std::string text = FormatPlayer(player);
    std::lock_guard<std::mutex> guard(Lock);
    Kept& kept = Description;
    kept = Kept();
    kept.folder = folder;
    if (!SaveDescription(folder, text)) return false;
    // The stamp is left untaken: the next call reads the file once and
    // finds this text in it.
    kept.text.swap(text);
    kept.player = std::make_shared<const Player>(player);
    return true;
}
