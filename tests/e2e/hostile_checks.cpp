/*
 * Plays scripts in the host and judges them by the transcript and by the folders left on disk.
 * CopyEach builds a script that copies the listed files one by one, and PlayInOwnTemp runs it
 * between two snapshots of the tree. A file's index in listed ties the steps together: it gives
 * the panel position, the destination folder and the script line by which the record of that copy
 * is found again. Expected contents must be taken before the run, as the script may change the
 * player.
 */
#include "hostile_checks.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include <sstream>

#include <gtest/gtest.h>

#include "host/messages.h"
#include "player_fixture.h"
#include "sim/player_content.h"

namespace {

const char Sentinel[] = "the user's own file\r\n";

// The length -1 makes the conversion include the ending zero, which the resize drops again; a
// failed conversion returns 0 and gives an empty string.
std::wstring Wide(const std::string& ansi) {
    std::wstring wide(ansi.size() + 1, L'\0');
    int length = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    wide.resize(length > 0 ? length - 1 : 0);
    return wide;
}

std::string Oem(const std::wstring& wide) {
    std::string oem(wide.size() * 2 + 1, '\0');
    int length = WideCharToMultiByte(CP_OEMCP, 0, wide.c_str(), -1, &oem[0], static_cast<int>(oem.size()), nullptr,
                                     nullptr);
    oem.resize(length > 0 ? length - 1 : 0);
    return oem;
}

// A failed open gives a marker, so it cannot pass for an empty file.
std::string ReadWide(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<unreadable>";
    std::string bytes;
    char buffer[65536];
    DWORD got;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

// Calls visit(name, data) for every entry of folder but "." and "..".
template <class Visit>
void ForEachEntry(const std::wstring& folder, Visit visit) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        std::wstring name = data.cFileName;
        if (name != L"." && name != L"..") visit(name, data);
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

// Holds for any name that starts with "out", such as out0 or out-shared; changes under such names
// stay out of the tree comparison.
bool IsRunOwned(const std::wstring& name) {
    return name == L"player" || name.compare(0, 3, L"out") == 0 || name == L"scenario.txt" || name == L"scenario.log";
}

// The paths in tree are relative: for the folder temp the recursion passes the prefix "temp\"
// down. Only the first level has top set, so a folder named player deeper down is still recorded.
void Snapshot(const std::wstring& folder, const std::string& prefix, bool top,
              std::map<std::string, std::string>& tree) {
    ForEachEntry(folder, [&](const std::wstring& name, const WIN32_FIND_DATAW& data) {
        if (top && IsRunOwned(name)) return;
        std::string path = prefix + Oem(name);
        // A folder's time changes with what comes and goes inside it; its
        // entries tell that themselves.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            tree[path] = "<folder>";
            Snapshot(folder + L"\\" + name, path + "\\", false, tree);
            return;
        }
        char state[64];
        snprintf(state, sizeof state, "%lu bytes, written %lu:%lu", data.nFileSizeLow,
                 data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
        tree[path] = state;
    });
}

// A name as a reader of a failure wants it: bytes outside ASCII as \xNN.
std::string Printable(const std::string& name) {
    // The escapes come first and the cut after, so the limit of 80 counts escaped characters while
    // the number shown counts the name's own bytes: 31 control bytes become 124 characters, shown
    // as the first 40 and "...(31 bytes)".
    std::string text;
    for (unsigned char c : name) {
        char escaped[8];
        snprintf(escaped, sizeof escaped, c < 0x20 || c >= 0x7F ? "\\x%02X" : "%c", c);
        text += escaped;
    }
    return text.size() > 80 ? text.substr(0, 40) + "...(" + std::to_string(name.size()) + " bytes)" : text;
}

// Gives -1 if the section has no GetFiles call or no result after it, which the caller tells apart
// from the valid results 0 and 1. Only the first call counts.
int ResultOf(const std::string& section) {
    size_t call = section.find("\nGetFiles panel=");
    if (call == std::string::npos) return -1;
    size_t arrow = section.find(" -> ", call);
    return arrow == std::string::npos ? -1 : atoi(section.c_str() + arrow + 4);
}

}  // namespace

// The order must match the panel's, because CopyLines turns an index into a cursor position.
std::vector<ListedFile> ListedFiles(const Player& player) {
    std::vector<ListedFile> listed;
    for (int memory = 0; memory < 2; ++memory) {
        if (memory == 1 && player.memories[1].absent) break;
        for (const PlayerFile& file : player.memories[memory].files) listed.push_back(ListedFile{memory, file, ""});
    }
    return listed;
}

void TakeContents(std::vector<ListedFile>& listed, const std::vector<size_t>& copied, const std::string& playerFolder) {
    for (size_t k : copied) listed[k].content = FileContent(playerFolder, listed[k].memory, listed[k].file);
}

std::string DestinationOf(size_t k) { return "out" + std::to_string(k); }

// The panel has one item ahead of the files, so the file with index 2 is at cursor 3 and goes to
// out2.
std::string CopyLines(size_t k) {
    return "cursor " + std::to_string(k + 1) + "\nanswer dialog 4\nget " + DestinationOf(k) + "\n";
}

std::map<std::string, std::string> FolderFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::wstring wideFolder = Wide(folder);
    ForEachEntry(wideFolder, [&](const std::wstring& name, const WIN32_FIND_DATAW& data) {
        bool isFolder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        files[Oem(name)] = isFolder ? "<folder>" : ReadWide(wideFolder + L"\\" + name);
    });
    return files;
}

std::map<std::string, std::string> TreeSnapshot(const std::string& folder) {
    std::map<std::string, std::string> tree;
    std::string top = folder;
    if (!top.empty() && top.back() == '\\') top.pop_back();
    Snapshot(Wide(top), "", true, tree);
    return tree;
}

std::string ExpectedLocalName(const std::string& ansiName) {
    std::string oem = ansiName;
    // CharToOemBuffA takes a length and needs no ending zero, so it can convert in place. The
    // trimming after it can leave nothing: "..." becomes "", while "x. . " becomes "x".
    if (!oem.empty()) CharToOemBuffA(ansiName.data(), &oem[0], static_cast<DWORD>(oem.size()));
    while (!oem.empty() && (oem.back() == '.' || oem.back() == ' ')) oem.pop_back();
    return oem;
}

bool HasMessageBox(const std::string& section) {
    std::istringstream lines(section);
    std::string line;
    while (std::getline(lines, line))
        if (line.compare(0, 8, "MESSAGE ") == 0 && line.find(" buttons=") != std::string::npos) return true;
    return false;
}

void ExpectCleanRun(const HostRun& run) {
    const size_t shown = 3000;
    size_t from = run.transcript.size() > shown ? run.transcript.size() - shown : 0;
    EXPECT_EQ(run.exitCode, 0) << run.transcript.substr(from);
    for (const std::string& line : EventLines(run, "FAULT")) ADD_FAILURE() << line;
    for (const std::string& line : EventLines(run, "HOST WARNING")) ADD_FAILURE() << line;
    EXPECT_TRUE(run.Has("live blocks after exit: 0")) << "the plugin left heap blocks behind";
}

// Compares the whole command, so "get out1" does not match "get out10". The first match wins: of
// the two list lines in CopyEach, the one before the copies is returned. The result starts at the
// newline that ended the script line, which lets a search for "\nGetFiles" find an event on the
// first line.
std::string SectionOf(const HostRun& run, const std::string& scriptLine) {
    const std::string& text = run.transcript;
    for (size_t at = text.find("SCRIPT "); at != std::string::npos; at = text.find("\nSCRIPT ", at + 1)) {
        size_t colon = text.find(": ", at);
        size_t end = text.find('\n', at + 1);
        if (colon == std::string::npos || end == std::string::npos || colon > end) continue;
        if (text.compare(colon + 2, end - colon - 2, scriptLine) != 0) continue;
        size_t next = text.find("\nSCRIPT ", end);
        return text.substr(end, next == std::string::npos ? std::string::npos : next - end);
    }
    return "";
}

void ExpectCopiedWholeOrReported(const HostRun& run, const std::string& testFolder,
                                 const std::vector<ListedFile>& listed, const std::vector<size_t>& copied) {
    for (size_t k : copied) {
        const ListedFile& item = listed[k];
        std::string what = "file " + std::to_string(k) + " \"" + Printable(item.file.name) + "\"";
        std::string section = SectionOf(run, "get " + DestinationOf(k));
        int result = ResultOf(section);
        ASSERT_TRUE(result == 0 || result == 1) << what << ": no result recorded" << section;
        std::map<std::string, std::string> files = FolderFiles(testFolder + DestinationOf(k));
        // The destination was empty: no local file can be in the way.
        EXPECT_EQ(section.find("\"" + AsRecorded(Msg(MOverwriteText)) + "\""), std::string::npos)
            << what << ": asked whether to replace a file in an empty folder";
        std::string held;
        for (const auto& file : files) held += " \"" + Printable(file.first) + "\"";
        // A box counts as a report even when the result is 1, and in both cases a partial file
        // left behind is a failure.
        if (result == 0 || HasMessageBox(section)) {
            EXPECT_TRUE(files.empty()) << what << " was reported as not copied, yet its destination holds" << held;
            continue;
        }
        ASSERT_EQ(files.size(), 1u) << what << " reported as copied, its destination holds" << held << section;
        EXPECT_EQ(files.begin()->first, ExpectedLocalName(item.file.name))
            << what << " landed as \"" << Printable(files.begin()->first) << "\"";
        // Compared inside EXPECT_TRUE, so a failure prints the two sizes and not the contents.
        EXPECT_TRUE(files.begin()->second == item.content)
            << what << ": " << files.begin()->second.size() << " bytes copied of " << item.content.size();
    }
}

void HostileHostTest::SetUp() {
    PlayerTest::SetUp();
    Write("sentinel.txt", Sentinel);
    // The editor's work files go to a temporary folder inside the test's
    // folder, where the tree check sees anything left behind.
    CreateDirectoryA((folder + "temp").c_str(), nullptr);
}

// Files that are skipped keep their index, so the cursor lines of later ones still fit the panel,
// and they still count in the number of listed items. The extra lines run after all copies and
// must end in a newline, since "list" is put straight behind them.
HostRun HostileHostTest::CopyEach(const std::string& extra, uint32_t maxSize) {
    Store();
    listed = ListedFiles(player);
    std::string script = "open disks\nlist\n";
    std::vector<size_t> copied;
    for (size_t k = 0; k < listed.size(); ++k) {
        // The host takes an item named ".." for the way up: it never
        // reaches the plugin.
        if (listed[k].file.name == ".." || listed[k].file.size > maxSize) continue;
        CreateDirectoryA((folder + DestinationOf(k)).c_str(), nullptr);
        script += CopyLines(k);
        copied.push_back(k);
    }
    TakeContents(listed, copied, playerFolder);
    HostRun run = PlayInOwnTemp(script + extra + "list\n");
    ExpectCopiedWholeOrReported(run, folder, listed, copied);
    std::string listing = SectionOf(run, "list");
    size_t items = 0;
    for (size_t at = listing.find("\nPITEM "); at != std::string::npos; at = listing.find("\nPITEM ", at + 1)) ++items;
    EXPECT_EQ(items, listed.size() + 1) << "every file is listed" << listing;
    return run;
}

// Sets the variables in the test's own process for the time of Play and restores them before the
// checks. Whatever the script needs in the folder must be there before the call and be removed
// only after it, or the snapshots differ.
HostRun HostileHostTest::PlayInOwnTemp(const std::string& script) {
    std::map<std::string, std::string> before = TreeSnapshot(folder);
    char temp[MAX_PATH], tmp[MAX_PATH];
    GetEnvironmentVariableA("TEMP", temp, MAX_PATH);
    GetEnvironmentVariableA("TMP", tmp, MAX_PATH);
    SetEnvironmentVariableA("TEMP", (folder + "temp").c_str());
    SetEnvironmentVariableA("TMP", (folder + "temp").c_str());
    HostRun run = Play(script);
    SetEnvironmentVariableA("TEMP", temp);
    SetEnvironmentVariableA("TMP", tmp);
    ExpectCleanRun(run);
    std::map<std::string, std::string> after = TreeSnapshot(folder);
    // When neither presets file could be stored, the editor keeps the old one
    // in its temporary folder and says where: that is the only thing allowed
    // to stay.
    std::string lost = Msg(MFmLost);
    // The message holds the path as %s, so only the text before it is searched for. Erasing
    // returns the next entry, so the loop steps on by itself only where nothing is removed.
    if (run.Has(AsRecorded(lost.substr(0, lost.find("%s")))))
        for (auto it = after.begin(); it != after.end();)
            it = it->first.compare(0, 18, "temp\\mpio-presets-") == 0 ? after.erase(it) : std::next(it);
    EXPECT_EQ(after, before) << "something outside the destinations changed";
    // The snapshot knows only size and write time, so the sentinel is compared by its bytes as
    // well.
    EXPECT_EQ(ReadLocal("sentinel.txt"), Sentinel);
    return run;
}
