// The answers a scenario queued for the boxes, menus and dialogs to come,
// taken in order from whichever thread draws them.
#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "farhost/script.h"

class AnswerQueue {
public:
    void Push(const Answer& answer);
    // The next answer if it fits a box of this kind (ESC fits every kind).
    // Otherwise false, the queue is left as it is and why says what was
    // queued instead, or that nothing was.
    bool Take(Answer::Kind kind, Answer& answer, std::string& why);
    // The answers nobody asked for, at the end of a scenario.
    std::deque<Answer> Leftover();

private:
    std::mutex lock;
    std::deque<Answer> queue;
};

const char* AnswerKindName(Answer::Kind kind);
