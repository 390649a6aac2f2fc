#include "transcript_text.h"

std::string MsgWith(int id, const std::string& value) {
    std::string text = Msg(id);
    size_t at = text.find('%');
    if (at != std::string::npos && at + 1 < text.size()) text.replace(at, 2, value);
    return text;
}

std::string Quoted(const std::string& text) { return "\"" + AsRecorded(text) + "\""; }

std::string DialogItemData(const HostRun& run, int item) {
    std::string prefix = "DITEM " + std::to_string(item) + " ";
    std::vector<std::string> lines = EventLines(run, prefix);
    if (lines.empty()) return "<none>";
    size_t at = lines[0].find(" data=");
    return at == std::string::npos ? "<none>" : lines[0].substr(at + 6);
}

std::string CallResult(const HostRun& run, const std::string& exportName, size_t which) {
    std::vector<std::string> lines = EventLines(run, ExportName(run, exportName) + " panel=");
    if (which >= lines.size()) return "<" + std::to_string(lines.size()) + " calls>";
    size_t at = lines[which].find(" -> ");
    if (at == std::string::npos) return "<no result>";
    return lines[which].substr(at + 1, lines[which].find(' ', at + 4) - at - 1);
}

int CountLines(const HostRun& run, const std::string& prefix, const std::string& text) {
    int count = 0;
    for (const std::string& line : EventLines(run, prefix)) count += line.find(text) != std::string::npos;
    return count;
}

int CountBetween(const HostRun& run, const std::string& from, const std::string& to, const std::string& text) {
    size_t start = run.transcript.find(from);
    if (start == std::string::npos) return -1;
    size_t end = run.transcript.find(to, start);
    int count = 0;
    for (size_t at = run.transcript.find(text, start); at < end; at = run.transcript.find(text, at + 1)) ++count;
    return count;
}

std::vector<std::string> FailureBoxes(const HostRun& run) {
    std::vector<std::string> boxes;
    for (const std::string& line : EventLines(run, "MESSAGE "))
        if (line.find("help=\"Failure\"") != std::string::npos) boxes.push_back(line);
    return boxes;
}
