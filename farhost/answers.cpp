/*
 * Keeps the queued answers in first-in, first-out order behind one mutex, which Push, Take and
 * Leftover each hold for their whole run so that they may be called from different threads.
 */
#include "farhost/answers.h"

void AnswerQueue::Push(const Answer& answer) {
    std::lock_guard<std::mutex> guard(lock);
    queue.push_back(answer);
}

bool AnswerQueue::Take(Answer::Kind kind, Answer& answer, std::string& why) {
    std::lock_guard<std::mutex> guard(lock);
    if (queue.empty()) {
        why = "no answer queued";
        return false;
    }
    // Only the front is looked at. A mismatch is not skipped, so it blocks later answers until a
    // box of its kind comes.
    if (queue.front().kind != kind && queue.front().kind != Answer::ESC) {
        why = std::string("the next answer is for a ") + AnswerKindName(queue.front().kind) + " (" +
              queue.front().source + ")";
        return false;
    }
    answer = queue.front();
    queue.pop_front();
    return true;
}

std::deque<Answer> AnswerQueue::Leftover() {
    // The swap empties the queue too, so a second call returns nothing.
    std::lock_guard<std::mutex> guard(lock);
    std::deque<Answer> rest;
    rest.swap(queue);
    return rest;
}

const char* AnswerKindName(Answer::Kind kind) {
    switch (kind) {
    case Answer::BUTTON: return "message box";
    case Answer::MENU: return "menu";
    case Answer::DIALOG: return "dialog";
    default: return "box";
    }
}
