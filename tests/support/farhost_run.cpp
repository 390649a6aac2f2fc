/*
 * Runs farhost.exe on a scenario and hands back its exit code and transcript. Start writes the
 * scenario into the test's work folder and launches the host, and Finish waits for it and reads
 * the log; Run does both in one go. The HostRun helpers search the transcript, and AsRecorded and
 * ExportName turn a text or an export name into the form to look for. SetUp makes the work folder
 * and TearDown removes it with everything in it.
 */
#include "farhost_run.h"

#include <stdio.h>

#include <fstream>
#include <sstream>

namespace {

const DWORD RUN_LIMIT_MS = 120000;
int runCount;

std::string ReadFile(const std::string& path) {
    // Binary mode keeps line ends as they were written. A file that cannot be opened gives an
    // empty string.
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Wide functions: a test may leave names that the ANSI code page cannot spell.
void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring child = path + L"\\" + name;
            // A link to a folder goes by itself: what it leads to may lie
            // outside the work folder.
            if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
                RemoveDirectoryW(child.c_str()) || DeleteFileW(child.c_str());
            else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(find, &data));
        // An open search keeps the folder in use, so it has to be closed before the folder can be
        // removed.
        FindClose(find);
    }
    RemoveDirectoryW(path.c_str());
}

std::wstring Wide(const std::string& ansi) {
    // One wide character per byte is always enough room, as no ANSI byte turns into more than one.
    // The text is then cut to the length really written, which is 0 for empty or failed input.
    std::wstring wide(ansi.size(), L'\0');
    int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), (int)ansi.size(), &wide[0], (int)wide.size());
    wide.resize(length > 0 ? length : 0);
    return wide;
}

}  // namespace

// Each search begins behind the previous match, so a text given twice must occur twice. Other
// lines may lie between the matches. The first text not found is also recorded as a test failure.
bool HostRun::InOrder(std::initializer_list<std::string> texts) const {
    size_t at = 0;
    for (const std::string& text : texts) {
        at = transcript.find(text, at);
        if (at == std::string::npos) {
            ADD_FAILURE() << "not found in order: " << text;
            return false;
        }
        at += text.size();
    }
    return true;
}

// Returns the line below the one where the text first occurs: for "x" in "ax\nbc\n" that is "bc".
// An empty result can mean no match, no further line or a line that is empty.
std::string HostRun::LineAfter(const std::string& text) const {
    size_t at = transcript.find(text);
    if (at == std::string::npos) return "";
    size_t start = transcript.find('\n', at);
    if (start == std::string::npos) return "";
    size_t end = transcript.find('\n', start + 1);
    return transcript.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

std::string AsRecorded(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The cast matters because char may be signed: a byte from 0x80 up would be negative and
        // be taken for a control character. A line feed becomes \x0a, while quotes and backslashes
        // only get a backslash in front.
        if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            out += escaped;
            continue;
        }
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out;
}

std::string ExportName(const HostRun& run, const std::string& far1Name) {
    if (!run.far3) return far1Name;
    // Holds the names that change by more than an added W. OpenPlugin becomes OpenW, while a name
    // not listed here, such as SetDirectory, becomes SetDirectoryW.
    static const struct {
        const char* far1;
        const char* far3;
    } renamed[] = {{"OpenPlugin", "OpenW"}, {"ClosePlugin", "ClosePanelW"}, {"ProcessKey", "ProcessPanelInputW"},
                   {"GetOpenPluginInfo", "GetOpenPanelInfoW"}};
    for (const auto& names : renamed)
        if (far1Name == names.far1) return names.far3;
    return far1Name + "W";
}

std::string BinFolder() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string text = path;
    // The closing backslash stays, so callers append a file name directly.
    return text.substr(0, text.find_last_of('\\') + 1);
}

std::string ProbePath() { return BinFolder() + "farhost_probe\\probe.dll"; }

std::string Probe3Path() { return BinFolder() + "farhost_probe3\\probe3.dll"; }

void FarhostTest::SetUp() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    unique = "farhost_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++runCount);
    folder = std::string(temp) + unique + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
}

// The folder is kept with a closing backslash, which is cut off here because RemoveTree adds its
// own.
void FarhostTest::TearDown() { RemoveTree(Wide(folder.substr(0, folder.size() - 1))); }

std::string FarhostTest::Write(const std::string& name, const std::string& content) {
    std::string path = folder + name;
    // Creates the folders named in the path one by one, from the outside in: for "a\b\c.txt" first
    // a, then a\b. The search starts behind the work folder, which exists already. A folder that
    // is already there only makes the call fail, which does no harm.
    for (size_t slash = path.find('\\', folder.size()); slash != std::string::npos; slash = path.find('\\', slash + 1))
        CreateDirectoryA(path.substr(0, slash).c_str(), nullptr);
    // The stream is a temporary that closes at the end of the statement, so the content is written
    // out before the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// Returns while the host is still running, so a test can act on it before it calls Finish with the
// same name, which leads to the log. The probe plugin is loaded unless the options name another.
PROCESS_INFORMATION FarhostTest::Start(const std::string& name, const std::string& scenario,
                                       const std::string& options) {
    std::string scenarioPath = Write(name + ".txt", scenario);
    std::string command = "\"" + BinFolder() + "farhost.exe\" --scenario \"" + scenarioPath + "\" --transcript \"" +
                          folder + name + ".log\" --quiet ";
    if (options.find("--plugin") == std::string::npos) command += "--plugin \"" + ProbePath() + "\" ";
    command += options;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // Stays zeroed when the process cannot be started. Finish sees the null handle and returns an
    // empty run.
    PROCESS_INFORMATION process = {};
    // The host shares this console: it writes keys into the console input.
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        ADD_FAILURE() << "cannot start " << command << " (error " << GetLastError() << ")";
    return process;
}

// Waits for the host, ends it by force after the limit, and closes both handles, so it may be
// called only once for each process.
HostRun FarhostTest::Finish(const std::string& name, PROCESS_INFORMATION process) {
    HostRun run;
    if (!process.hProcess) return run;
    if (WaitForSingleObject(process.hProcess, RUN_LIMIT_MS) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "farhost did not end within " << RUN_LIMIT_MS << " ms";
        TerminateProcess(process.hProcess, 99);
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    // As an int, the code of a crash such as 0xC0000005 shows as a negative number.
    run.exitCode = (int)code;
    run.transcript = ReadFile(folder + name + ".log");
    return run;
}

HostRun FarhostTest::Run(const std::string& scenario, const std::string& options) {
    return Finish("scenario", Start("scenario", scenario, options));
}
