#include "channel/device_process_start.h"

#include <wchar.h>

#include "core/format.h"
#include "device/library_files.h"

namespace {

void CloseKnown(HANDLE& handle) {
    if (handle) CloseHandle(handle);
    handle = nullptr;
}

// A listing's reply passes in one piece, not in a few thousand of the
// system's default size.
enum { REQUEST_PIPE_BYTES = 4096, REPLY_PIPE_BYTES = 1 << 20 };

// One pipe: this process keeps its end, the child inherits the other. The
// child's ends are let go here once it has them.
struct PipePair {
    HANDLE own;
    HANDLE child;
};

bool MakePipe(PipePair& pair, bool childReads, DWORD size) {
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inherited, size)) return false;
    pair.own = childReads ? write : read;
    pair.child = childReads ? read : write;
    SetHandleInformation(pair.own, HANDLE_FLAG_INHERIT, 0);
    return true;
}

// The program beside this module, as a wide path: the plugin's folder may
// hold characters beyond the ANSI code page.
bool ProgramPath(wchar_t* path, DWORD size) {
    HMODULE self = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&StartDeviceProcess), &self))
        return false;
    DWORD length = GetModuleFileNameW(self, path, size);
    if (length == 0 || length >= size) return false;
    wchar_t* name = wcsrchr(path, L'\\');
    name = name ? name + 1 : path;
    size_t left = size - (name - path);
    for (size_t i = 0;; ++i) {
        if (i >= left) return false;
        name[i] = static_cast<wchar_t>(static_cast<unsigned char>(DeviceProcessFile[i]));
        if (!DeviceProcessFile[i]) return true;
    }
}

// Killed with this process, however it ends: the job's last handle is ours.
HANDLE MakeJob() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job) return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        CloseHandle(job);
        return nullptr;
    }
    return job;
}

// The child learns its pipes from its command line, as handle values.
unsigned long HandleValue(HANDLE handle) { return static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(handle)); }

bool Launch(const wchar_t* program, HANDLE commands, HANDLE replies, HANDLE aborts, HANDLE seen,
            PROCESS_INFORMATION& info) {
    char numbers[80];
    FormatText(numbers, sizeof numbers, " %lu %lu %lu %lu", HandleValue(commands), HandleValue(replies),
               HandleValue(aborts), HandleValue(seen));
    wchar_t line[100] = L"mpio_device";
    size_t at = wcslen(line);
    for (const char* c = numbers; *c && at + 1 < sizeof line / sizeof line[0]; ++c) line[at++] = static_cast<wchar_t>(*c);
    line[at] = 0;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    return CreateProcessW(program, line, nullptr, nullptr, TRUE, CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &info) != 0;
}

}  // namespace

bool StartDeviceProcess(DeviceProcess& started) {
    started = DeviceProcess();
    wchar_t program[MAX_PATH];
    if (!ProgramPath(program, MAX_PATH) || GetFileAttributesW(program) == INVALID_FILE_ATTRIBUTES) return false;
    PipePair commands = {}, replies = {}, aborts = {};
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    started.abortSeen = CreateEventW(&inherited, FALSE, FALSE, nullptr);
    bool piped = started.abortSeen && MakePipe(commands, true, REQUEST_PIPE_BYTES) &&
                 MakePipe(replies, false, REPLY_PIPE_BYTES) && MakePipe(aborts, true, REQUEST_PIPE_BYTES);
    PROCESS_INFORMATION info = {};
    bool launched = piped && Launch(program, commands.child, replies.child, aborts.child, started.abortSeen, info);
    CloseKnown(commands.child);
    CloseKnown(replies.child);
    CloseKnown(aborts.child);
    started.commands = commands.own;
    started.replies = replies.own;
    started.aborts = aborts.own;
    if (!launched) {
        EndDeviceProcess(started);
        return false;
    }
    started.process = info.hProcess;
    // Without a job (one the system refuses) the child still ends when its
    // pipes break, as they do when this process ends.
    started.job = MakeJob();
    if (started.job && !AssignProcessToJobObject(started.job, info.hProcess)) CloseKnown(started.job);
    ResumeThread(info.hThread);
    CloseHandle(info.hThread);
    return true;
}

void KillDeviceProcess(const DeviceProcess& process) {
    if (process.process) TerminateProcess(process.process, 1);
}

enum { OWN_END_WAIT_MS = 500 };

// A process whose pipes close ends by itself, after letting the library go;
// one that does not is ended.
void EndDeviceProcess(DeviceProcess& process) {
    CloseKnown(process.commands);
    CloseKnown(process.aborts);
    CloseKnown(process.replies);
    CloseKnown(process.abortSeen);
    if (process.process && WaitForSingleObject(process.process, OWN_END_WAIT_MS) == WAIT_TIMEOUT)
        KillDeviceProcess(process);
    CloseKnown(process.job);
    CloseKnown(process.process);
}
