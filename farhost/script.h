// A scenario script: one host action per line, read and checked as a whole
// before anything is played, so that a bad line stops the host at once.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "farhost/keys.h"

// A queued answer for the next box, menu or dialog that needs one.
struct Answer {
    enum Kind { ESC, BUTTON, MENU, DIALOG } kind = ESC;
    int index = -1;     // button, menu line, or the item that closes the dialog
    bool byButton = false;  // dialog: index counts the dialog's buttons only
    int breakKey = -1;  // menu: index among the break keys, -1 for Enter
    std::vector<std::pair<int, std::string>> texts;  // dialog: edit item = text
    std::vector<std::pair<int, int>> checks;         // dialog: check box = state
    std::string source;                              // "line N: answer ..."
};

// Something the host does when the k-th progress box of an operation is drawn.
struct ProgressTrigger {
    enum Kind { KEY_PRESS, KEY_UP, SIGNAL, WAIT } kind = KEY_PRESS;
    int at = 0;
    KeyChord key;
    std::string event;
    std::string source;
};

enum ActionKind {
    ACT_OPEN, ACT_PANEL, ACT_CLOSE, ACT_LIST, ACT_INFO, ACT_KEY, ACT_CURSOR, ACT_SELECT,
    ACT_UNSELECT, ACT_GET, ACT_PUT, ACT_DELETE, ACT_CONFIGURE, ACT_OTHERDIR, ACT_OTHERSELECT, ACT_OTHERPLUGIN, ACT_ANSWER,
    ACT_TRIGGER, ACT_WAIT, ACT_SIGNAL, ACT_SLEEP, ACT_NOTE, ACT_EXIT, ACT_SORT, ACT_DEVICECHANGE,
    ACT_TYPE,
};

struct Action {
    ActionKind kind = ACT_NOTE;
    int line = 0;
    std::string source;  // the line as written
    int number = 0;      // open: OpenFrom; panel; cursor index; sleep and wait: ms
    int item = 0;        // open: the Item argument
    bool byIndex = false;
    std::string text;                // a name, folder, event name or note
    std::vector<std::string> names;  // select, unselect, put
    bool move = false;
    // get, put, delete: the OpMode bits, which both hosts number alike
    // (silent 1, find 2, view 4, edit 8, toplevel 0x10, descr 0x20, quickview 0x40).
    unsigned opMode = 0;
    KeyChord key;
    Answer answer;
    ProgressTrigger trigger;

    // Whether the line calls into the plugin (and so is an operation that
    // takes the progress triggers queued before it).
    bool CallsPlugin() const;
};

// Reads the file; on failure error names the line and what is wrong with it.
bool ReadScript(const std::string& path, std::vector<Action>& actions, std::string& error);

// A script path made absolute: relative ones are taken from folder.
std::string ResolvePath(const std::string& folder, const std::string& path);
