// The question asked before a file takes a name that is already there, with
// the answers of one copy or move.
#pragma once

#include <windows.h>

// What is done with one such file.
enum OverwriteChoice {
    CHOICE_OVERWRITE,
    CHOICE_SKIP,
    CHOICE_KEEP_BOTH,  // the new copy gets a numbered name of its own
    CHOICE_STOP,
};

// What the box tells of a file, as FAR's own question does.
struct FileFacts {
    ULONGLONG size;
    FILETIME lastWrite;  // UTC; zero when not known
};

class OverwriteQuestion {
public:
    // move: which of the host's Confirmations settings the call follows; where
    // it leaves overwriting unasked, the call starts as if with "All".
    explicit OverwriteQuestion(int move);

    // writtenHere: the file there was written by this same call. Such a file
    // is never replaced without asking, whatever the host's settings or an
    // earlier "All"; its box has no "All". The other "all" answers ("Skip
    // all", "Keep both all") hold for every later file of either kind.
    // incoming: the file that would take the name; existing: the one there.
    OverwriteChoice Ask(const char* fileName, bool writtenHere, const FileFacts& incoming,
                        const FileFacts& existing);

    // A call in which nobody may be asked: every file gets this answer.
    void AnswerEvery(OverwriteChoice choice) { unasked = choice; }

private:
    int answer;  // the "all" answer that covers later files, or none
    OverwriteChoice unasked;  // CHOICE_STOP: the user is asked
};
