// One scripted host process playing a scenario against the real plugin,
// timed from outside between two marks of the script: the host signals a
// named event right before and right after the timed lines, so neither
// wine's nor the host's start-up nor its shut-down is in the figure.
#pragma once

#include <string>

struct TimedRun {
    bool ok = false;
    double ms = 0;
    std::string problem;  // why the run is not ok
    std::string transcript;
};

// Plays setup, then the timed lines, then the host ends (closing the panels).
// The scenario and the host's record go into folder. With beginAtProgress k
// the time starts when the k-th progress box of the timed lines' first
// operation is drawn, after the triggers that setup queued for that box.
TimedRun RunTimedHost(const std::string& folder, const std::string& setup, const std::string& timed,
                      int beginAtProgress = 0);

// The number behind "key=" in the first transcript line that holds text; -1 when none.
long TranscriptNumber(const std::string& transcript, const std::string& text, const std::string& key);
