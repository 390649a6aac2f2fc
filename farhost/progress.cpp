/*
 * Numbers the progress boxes of one operation and plays the script's triggers when their box comes
 * up. Triggers are armed between operations, become active when the next one begins, and leave the
 * active list as they fall due; what is left at the end is reported. The lists and the counter are
 * shared by several threads under one lock, but the triggers themselves play outside it. A key
 * that cannot be written or a wait that times out marks the script as failed without stopping it.
 */
#include "farhost/progress.h"

#include <windows.h>

#include "farhost/host_state.h"
#include "farhost/named_events.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"

void ProgressWatch::Arm(const ProgressTrigger& trigger) {
    std::lock_guard<std::mutex> guard(lock);
    armed.push_back(trigger);
}

void ProgressWatch::BeginOperation() {
    std::lock_guard<std::mutex> guard(lock);
    count = 0;
    // The swap hands the previous active list to armed, so without the clear its triggers would be
    // queued again.
    active.swap(armed);
    armed.clear();
}

int ProgressWatch::NextBox() {
    std::lock_guard<std::mutex> guard(lock);
    // The first box after BeginOperation is number 1, matching the numbers scripts use.
    return ++count;
}

void ProgressWatch::RunTriggers(int box) {
    std::vector<ProgressTrigger> due;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (auto it = active.begin(); it != active.end();) {
            if (it->at == box) {
                due.push_back(*it);
                // Removed while the lock is held, so a trigger is played once even when several
                // threads draw boxes.
                it = active.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Outside the lock: a wait may hold this thread for long.
    for (const ProgressTrigger& trigger : due) Fire(trigger);
}

bool ProgressWatch::EndOperation() {
    std::lock_guard<std::mutex> guard(lock);
    for (const ProgressTrigger& trigger : active)
        Record.Shown(Format("TRIGGER NOT FIRED (%d progress boxes drawn) %s", count, trigger.source.c_str()));
    bool allFired = active.empty();
    active.clear();
    return allFired;
}

void ProgressWatch::Fire(const ProgressTrigger& trigger) {
    switch (trigger.kind) {
    case ProgressTrigger::KEY_PRESS:
    case ProgressTrigger::KEY_UP: {
        bool press = trigger.kind == ProgressTrigger::KEY_PRESS;
        if (WriteConsoleKey(trigger.key, press))
            Record.Event(Format("CONSOLE INPUT %s %s at progress %d", trigger.key.name.c_str(),
                                press ? "down+up" : "up", trigger.at));
        else
            Host.scriptFailed = true;
        break;
    }
    case ProgressTrigger::SIGNAL:
        SignalNamedEvent(trigger.event);
        Record.Event(Format("SIGNAL %s at progress %d", trigger.event.c_str(), trigger.at));
        break;
    case ProgressTrigger::WAIT: {
        bool signalled = WaitNamedEvent(trigger.event, TRIGGER_WAIT_LIMIT);
        Record.Event(Format("WAIT %s at progress %d -> %s t=%lums", trigger.event.c_str(), trigger.at,
                            signalled ? "signalled" : "TIMED OUT", Record.Elapsed()));
        if (!signalled) Host.scriptFailed = true;
        break;
    }
    }
}

bool WriteConsoleKey(const KeyChord& key, bool press) {
    INPUT_RECORD records[2] = {};
    for (int i = 0; i < 2; ++i) {
        KEY_EVENT_RECORD& event = records[i].Event.KeyEvent;
        records[i].EventType = KEY_EVENT;
        // For a press, record 0 is the down event and record 1 the release. For a release alone
        // both are up events, and only the second is sent.
        event.bKeyDown = press && i == 0;
        event.wRepeatCount = 1;
        event.wVirtualKeyCode = (WORD)key.virtualKey;
        event.wVirtualScanCode = (WORD)MapVirtualKeyA(key.virtualKey, 0);
        event.uChar.AsciiChar = key.character;
        event.dwControlKeyState = ConsoleControlKeyState(key);
    }
    INPUT_RECORD* first = press ? records : records + 1;
    DWORD count = press ? 2 : 1, written = 0;
    // A partial write counts as a failure too: a press needs both records.
    if (WriteConsoleInputA(GetStdHandle(STD_INPUT_HANDLE), first, count, &written) && written == count) return true;
    Record.Shown(Format("HOST ERROR console input failed (error %lu): the host needs a console, "
                        "run it on a pseudo-terminal",
                        GetLastError()));
    return false;
}
