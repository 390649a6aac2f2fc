/*
 * Writes and reads a small text file that ties a folder to one run of one process on one computer.
 * Writing puts down four lines: a fixed heading, the computer name, the process number and its
 * start time. Reading accepts only that form, then compares the computer and asks the system about
 * the process. Whatever cannot be read or decided counts as not ended, so the folder stays.
 */
#include "ops/side_folder_mark.h"

#include "core/format.h"
#include "core/local_files.h"

const char SIDE_MARK_NAME[] = "mpio-side.mark";

static const char MARK_FIRST_LINE[] = "MPIO player side folder";

enum { MARK_SIZE_LIMIT = 512 };

struct SideMark {
    char computer[64];  // UTF-8, the same in both builds
    DWORD process;
    ULONGLONG started;
};

// The creation time as one 64-bit number of 100 ns ticks; 0 means it could not be read, and
// ProcessEnded relies on that.
static ULONGLONG StartOf(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

static void ThisComputer(char* name, int size) {
    wchar_t wide[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    // An empty name stands for an unknown computer, which MarkedByEndedProcess never matches.
    name[0] = 0;
    if (!GetComputerNameW(wide, &length)) return;
    // With an explicit length the conversion adds no null, so one byte is held back for it; a
    // failed conversion gives 0 and leaves the name empty.
    int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), name, size - 1, nullptr, nullptr);
    name[bytes > 0 ? bytes : 0] = 0;
}

static void FormatMark(char* text, int size) {
    char computer[64];
    ThisComputer(computer, sizeof computer);
    ULONGLONG started = StartOf(GetCurrentProcess());
    // The start time goes out as two halves of eight digits: 0x1DA00000000002B becomes
    // "01da00000000002b". Its 16 lower-case digits are just what ParseNumber takes in base 16.
    FormatText(text, size, "%s\r\n%s\r\n%lu\r\n%08lx%08lx\r\n", MARK_FIRST_LINE, computer, GetCurrentProcessId(),
               static_cast<unsigned long>(started >> 32), static_cast<unsigned long>(started));
}

bool WriteSideMark(const String& side) {
    char text[MARK_SIZE_LIMIT];
    FormatMark(text, sizeof text);
    HANDLE file = LocalOpen(JoinPath(side, SIDE_MARK_NAME), GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD length = static_cast<DWORD>(lstrlenA(text)), written = 0;
    bool whole = WriteFile(file, text, length, &written, nullptr) && written == length;
    // Read before CloseHandle, which could change it.
    DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(whole ? 0 : error);
    return whole;
}

// The next line of text, cut off at its CR LF; null past the end.
static char* NextLine(char*& text) {
    if (!*text) return nullptr;
    char* line = text;
    char* end = strstr(text, "\r\n");
    // A last line without its CR LF is no line, so a mark cut short while being written is
    // refused.
    if (!end) return nullptr;
    *end = 0;
    text = end + 2;
    return line;
}

static bool ParseNumber(const char* text, int base, ULONGLONG& value) {
    value = 0;
    // Sixteen hexadecimal digits fill 64 bits exactly and sixteen decimal ones need fewer, so
    // value cannot overflow below. "1f" in base 16 gives 1 * 16 + 15 = 31.
    if (!*text || lstrlenA(text) > 16) return false;
    for (; *text; ++text) {
        int digit = *text >= '0' && *text <= '9' ? *text - '0'
                    : base == 16 && *text >= 'a' && *text <= 'f' ? *text - 'a' + 10
                                                                  : -1;
        if (digit < 0 || digit >= base) return false;
        value = value * base + static_cast<ULONGLONG>(digit);
    }
    return true;
}

static bool ReadMark(const String& side, SideMark& mark) {
    HANDLE file = LocalOpen(JoinPath(side, SIDE_MARK_NAME), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return false;
    char text[MARK_SIZE_LIMIT + 1];
    DWORD read = 0;
    bool ok = ReadFile(file, text, MARK_SIZE_LIMIT, &read, nullptr);
    CloseHandle(file);
    if (!ok) return false;
    // At most MARK_SIZE_LIMIT bytes were read, and the buffer has one more for this null.
    text[read] = 0;
    char* rest = text;
    char* first = NextLine(rest);
    char* computer = NextLine(rest);
    char* process = NextLine(rest);
    char* started = NextLine(rest);
    ULONGLONG number;
    // The checks run before anything is copied: the length test makes the lstrcpyA below fit, and
    // the limit on number makes the cast to DWORD lossless.
    if (!first || !computer || !process || !started || lstrcmpA(first, MARK_FIRST_LINE) != 0 ||
        lstrlenA(computer) >= static_cast<int>(sizeof mark.computer) || !ParseNumber(process, 10, number) ||
        number > 0xFFFFFFFFu || !ParseNumber(started, 16, mark.started))
        return false;
    lstrcpyA(mark.computer, computer);
    mark.process = static_cast<DWORD>(number);
    return true;
}

// Only a process known to be gone: one that cannot be looked at for
// another reason may still be copying. A process of that number that
// started at another time is another one: the marked one has ended.
static bool ProcessEnded(DWORD number, ULONGLONG started) {
    if (number == GetCurrentProcessId()) return StartOf(GetCurrentProcess()) != started;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, number);
    // Windows reports an invalid parameter when no process has this number; a refusal such as
    // access denied means one is there.
    if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
    ULONGLONG start = StartOf(process);
    // A process object can outlive its process while someone holds a handle, so an equal start
    // time is not enough: the zero wait tells whether it has exited. An unreadable start time
    // counts as still running.
    bool ended = start != 0 && (start != started || WaitForSingleObject(process, 0) == WAIT_OBJECT_0);
    CloseHandle(process);
    return ended;
}

bool MarkedByEndedProcess(const String& side) {
    SideMark mark;
    if (!ReadMark(side, mark)) return false;
    char computer[64];
    ThisComputer(computer, sizeof computer);
    // Computer names are case-blind.
    if (!computer[0] || lstrcmpiA(computer, mark.computer) != 0) return false;
    return ProcessEnded(mark.process, mark.started);
}
