/*
 * Turns what a scripted run recorded into strings and counts that the end-to-end tests can
 * compare. The functions that read events get their lines from EventLines by prefix and then
 * search or cut them, while CountBetween searches the whole transcript. Expected questions and
 * names pass through Quoted, so both sides have the same form.
 */
#include "transcript_text.h"

#include <windows.h>

#include <stdio.h>

#include "host/messages.h"

std::string MsgWith(int id, const std::string& value) {
    std::string text = Msg(id);
    size_t at = text.find('%');
    // Two characters go, the '%' and the one after it. A message with no '%', or with one at its
    // very end, comes back unchanged.
    if (at != std::string::npos && at + 1 < text.size()) text.replace(at, 2, value);
    return text;
}

std::string AsFar3Records(const std::string& cp866) {
    // Code page 866 has one byte to a character, so as many wide characters as bytes are enough.
    std::wstring wide(cp866.size(), L'\0');
    int length = MultiByteToWideChar(866, 0, cp866.data(), static_cast<int>(cp866.size()), &wide[0],
                                     static_cast<int>(wide.size()));
    wide.resize(length > 0 ? length : 0);
    std::string shown;
    for (wchar_t c : wide) {
        char bytes[8];
        BOOL lost = FALSE;
        // One character at a time ties lost to that character alone. Without WC_NO_BEST_FIT_CHARS
        // a missing character could become a similar one with lost still false, and no escape
        // would be written.
        int size = WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, &c, 1, bytes, sizeof bytes, nullptr, &lost);
        if (size > 0 && !lost) {
            shown.append(bytes, size);
        } else {
            char escape[8];
            snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            shown += escape;
        }
    }
    return shown;
}

std::string Quoted(const std::string& text) { return "\"" + AsRecorded(text) + "\""; }

std::string DialogItemData(const HostRun& run, int item) {
    // The space after the number keeps item 1 from matching item 10.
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
    // For " -> 1 end" the cut runs from the '-' to before the space after the value, giving "->
    // 1". With no such space, substr stops at the line's end.
    return lines[which].substr(at + 1, lines[which].find(' ', at + 4) - at - 1);
}

int CountLines(const HostRun& run, const std::string& prefix, const std::string& text) {
    int count = 0;
    for (const std::string& line : EventLines(run, prefix)) count += line.find(text) != std::string::npos;
    return count;
}

// Returns -1 when from is missing, which differs from a count of 0. When to is missing, end is
// npos and the count runs to the transcript's end.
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

static std::string ItemData(const std::string& line) {
    size_t at = line.find(" data=");
    return at == std::string::npos ? "" : line.substr(at + 6);
}

// The question is the box's first text, the name its second.
std::vector<std::string> OverwriteQuestions(const HostRun& run) {
    const std::string asks[] = {Quoted(Msg(MOverwriteText)), Quoted(Msg(MWrittenHereText))};
    std::vector<std::string> items = EventLines(run, "DITEM ");
    std::vector<std::string> questions;
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        std::string question = ItemData(items[i]);
        if (items[i].rfind("DITEM 1 ", 0) != 0 || (question != asks[0] && question != asks[1])) continue;
        questions.push_back(question + " | " + ItemData(items[i + 1]));
    }
    return questions;
}

int CountQuestions(const HostRun& run, int textId, const std::string& name) {
    std::string question = Quoted(Msg(textId)) + " | ";
    int count = 0;
    // An empty name accepts a question about any file; otherwise the whole string must match.
    for (const std::string& asked : OverwriteQuestions(run))
        count += name.empty() ? asked.rfind(question, 0) == 0 : asked == question + Quoted(name);
    return count;
}
