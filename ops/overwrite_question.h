// The question asked before a file of the same name is replaced.
#pragma once

enum OverwriteAnswer {
    ANSWER_NONE = -2,
    ANSWER_STOP_ESC = -1,
    ANSWER_OVERWRITE = 0,
    ANSWER_OVERWRITE_ALL = 1,
    ANSWER_SKIP = 2,
    ANSWER_SKIP_ALL = 3,
    ANSWER_STOP = 4,
};

// The answer a copy or move starts with: none, or "overwrite all" where
// the host's Confirmations settings leave overwriting unasked for it.
int FirstOverwriteAnswer(int move);

// Asks unless an earlier answer of the same call covers every later file;
// keeps the answer in answer and returns it.
int AskOverwrite(const char* fileName, int& answer);

inline bool IsStop(int answer) { return answer == ANSWER_STOP || answer == ANSWER_STOP_ESC; }
inline bool IsOverwrite(int answer) { return answer == ANSWER_OVERWRITE || answer == ANSWER_OVERWRITE_ALL; }
