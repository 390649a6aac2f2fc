// The figures of a running operation's time line, read from the tick count:
// the time since the operation began, and the speed and the time left once
// they mean something.
#pragma once

#include <windows.h>

// A speed drawn from the first few milliseconds, or from one chunk, is
// many times off; the speed follows the last few seconds, so that it
// shows a player that slows down and does not swing with every message.
enum {
    RATE_KNOWN_AFTER_MS = 1000,
    RATE_KNOWN_AFTER_CHUNKS = 3,
    RATE_WINDOW_MS = 3000,
    RATE_SAMPLE_EVERY_MS = 250,
    // Enough samples a period apart to span the window.
    RATE_SAMPLES = 16,
};

struct TransferFigures {
    ULONGLONG elapsedMs;
    // The speed and the time left are not known yet while this is false.
    bool known;
    unsigned bytesPerSecond;
    ULONGLONG leftMs;
};

struct RateSample {
    ULONGLONG ms;
    ULONGLONG done;
};

// Zero-filled is an operation that began at tick 0.
class TransferRate {
public:
    void Begin(DWORD tick);
    // A step starts at tick. The time since the last progress message was
    // spent between steps, most of it in a box waiting for the user (a
    // question, a failure): the time shown counts it, the speed does not.
    void Resume(DWORD tick);
    // Takes chunks more progress messages at tick, with done of total bytes
    // of the operation moved so far, and gives the figures to show.
    TransferFigures Count(DWORD tick, ULONGLONG done, ULONGLONG total, unsigned chunks);

private:
    void Restart(ULONGLONG done);
    void Keep(ULONGLONG done);
    const RateSample* Base() const;

    DWORD lastTick;
    ULONGLONG elapsedMs;
    // The time line of the samples: the elapsed time without the time
    // between steps.
    ULONGLONG activeMs;
    // Since the samples were last started afresh.
    ULONGLONG sinceMs;
    unsigned chunks;
    RateSample samples[RATE_SAMPLES];
    int first;
    int count;
};
