/*
 * Writes a scenario framed by two signal lines, starts the host on it and measures the time
 * between the two named events. Afterwards it waits for the host to exit and judges the run by its
 * transcript, its marks and its exit code. Callers should use the time only when ok is set.
 */
#include "bench/timed_host.h"

#include <windows.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "bench/bench_paths.h"
#include "bench/host_build.h"
#include "bench/measure.h"

namespace {

const DWORD RUN_LIMIT_MS = 10 * 60 * 1000;
// Searched in this order, so an earlier word wins even when a later one stands higher in the
// transcript.
const char* const TROUBLE[] = {"UNANSWERED", "BAD ANSWER", "FAULT", "HOST ERROR", "TRIGGER NOT FIRED"};

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

class NamedEvent {
public:
    // Manual reset: a mark signalled before the wait begins stays set and is not missed.
    explicit NamedEvent(const std::string& name) : name(name) { handle = CreateEventA(nullptr, TRUE, FALSE, name.c_str()); }
    ~NamedEvent() { CloseHandle(handle); }
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    std::string name;
    HANDLE handle;
};

// True when the event came before the host ended.
bool AwaitMark(const NamedEvent& mark, HANDLE process) {
    // The mark comes first because the lowest signalled index is returned: a host that signals and
    // exits at once still counts as marked.
    HANDLE both[2] = {mark.handle, process};
    return WaitForMultipleObjects(2, both, FALSE, RUN_LIMIT_MS) == WAIT_OBJECT_0;
}

std::string Trouble(const std::string& transcript) {
    for (const char* word : TROUBLE) {
        size_t at = transcript.find(word);
        if (at == std::string::npos) continue;
        size_t start = transcript.rfind('\n', at);
        size_t end = transcript.find('\n', at);
        // Without a newline before the word, the line starts at the top of the transcript.
        start = start == std::string::npos ? 0 : start + 1;
        return transcript.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    return "";
}

}  // namespace

TimedRun RunTimedHost(const std::string& folder, const std::string& setup, const std::string& timed,
                      int beginAtProgress) {
    static int runs = 0;
    // Process id and run counter keep event names apart between runs and between benches running
    // side by side.
    std::string unique = "mpio_bench_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++runs);
    NamedEvent begin(unique + "_begin"), end(unique + "_end");
    std::string scenario = folder + "\\host.txt", record = folder + "\\host.log";
    std::string beginWhen = beginAtProgress > 0 ? " at progress " + std::to_string(beginAtProgress) : "";
    // The temporary stream closes at the end of this statement, so the scenario is complete on
    // disk before the host starts.
    std::ofstream(scenario, std::ios::binary) << setup << "signal " << begin.name << beginWhen << "\n"
                                              << timed << "signal " << end.name << "\n";
    std::string command = "\"" + FarhostPath() + "\"" + Build().hostOption + " --plugin \"" + PluginPath() +
                          "\" --scenario \"" + scenario + "\" --transcript \"" + record +
                          "\" --rootkey \"Software\\FarScripted\\Bench\" --quiet";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    TimedRun run;
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        run.problem = "cannot start " + command;
        return run;
    }
    bool marked = AwaitMark(begin, process.hProcess);
    double start = NowMs();
    // When the begin mark never came, the end is not waited for.
    marked = marked && AwaitMark(end, process.hProcess);
    run.ms = NowMs() - start;
    // The time is already taken, so shut-down is not in it. A host that outlasts the limit is
    // killed and its nonzero code fails the run.
    if (WaitForSingleObject(process.hProcess, RUN_LIMIT_MS) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 99);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    run.transcript = ReadText(record);
    run.problem = Trouble(run.transcript);
    if (run.problem.empty() && (!marked || code != 0))
        run.problem = "the host ended with code " + std::to_string(code) + (marked ? "" : " before the end mark");
    run.ok = run.problem.empty();
    return run;
}

long TranscriptNumber(const std::string& transcript, const std::string& text, const std::string& key) {
    size_t at = transcript.find(text);
    if (at == std::string::npos) return -1;
    size_t lineEnd = transcript.find('\n', at);
    size_t value = transcript.find(key, at);
    // A key found only on a later line does not count. With key "-> ", a line ending in "-> 1"
    // gives 1.
    if (value == std::string::npos || value > lineEnd) return -1;
    return atol(transcript.c_str() + value + key.size());
}
