/*
 * Makes one pass over the transcript's progress lines and sums the time between the last line of
 * one name and the first of the next.
 */
#include "bench/progress_gaps.h"

#include <stdlib.h>

#include <sstream>

namespace {

// The field after the box's title and its verb line: the first name.
std::string FirstName(const std::string& line) {
    size_t at = 0;
    for (int field = 0; field < 3; ++field) {
        at = line.find(" | ", at);
        if (at == std::string::npos) return "";
        at += 3;
    }
    // With no further separator the count is huge, and substr stops at the line's end.
    return line.substr(at, line.find(" | ", at) - at);
}

}  // namespace

ProgressGaps ReadProgressGaps(const std::string& transcript) {
    ProgressGaps gaps;
    std::istringstream lines(transcript);
    std::string line, name;
    long last = 0;
    while (std::getline(lines, line)) {
        if (line.compare(0, 9, "PROGRESS ") != 0) continue;
        size_t at = line.find(" t=");
        if (at == std::string::npos) continue;
        long t = atol(line.c_str() + at + 3);
        std::string shown = FirstName(line);
        if (shown != name) {
            // Last times 10 and 40 for one name, then 55 for another, add 55 - 40 = 15.
            if (gaps.files > 0) gaps.betweenMs += t - last;
            ++gaps.files;
            name = shown;
        }
        last = t;
    }
    return gaps;
}
