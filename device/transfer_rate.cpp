#include "device/transfer_rate.h"

void TransferRate::Begin(DWORD tick) {
    lastTick = tick;
    elapsedMs = 0;
    activeMs = 0;
    Restart(0);
}

void TransferRate::Resume(DWORD tick) {
    elapsedMs += static_cast<DWORD>(tick - lastTick);
    lastTick = tick;
}

// The samples start again from done: at the beginning, and when a retried
// step counts its bytes anew, which would take bytes off the window.
void TransferRate::Restart(ULONGLONG done) {
    chunks = 0;
    first = 0;
    count = 0;
    Keep(done);
}

void TransferRate::Keep(ULONGLONG done) {
    int at = (first + count) % RATE_SAMPLES;
    if (count == RATE_SAMPLES)
        first = (first + 1) % RATE_SAMPLES;
    else
        ++count;
    samples[at].ms = activeMs;
    samples[at].done = done;
}

// The oldest sample within the window, as long as it lies far enough back
// for a figure that means something; after a pause longer than the window
// (a question box), the newest that lies that far back.
const RateSample* TransferRate::Base() const {
    const RateSample* base = nullptr;
    for (int i = 0; i < count; ++i) {
        const RateSample& sample = samples[(first + i) % RATE_SAMPLES];
        ULONGLONG age = activeMs - sample.ms;
        if (age < RATE_KNOWN_AFTER_MS) break;
        base = &sample;
        if (age <= RATE_WINDOW_MS) break;
    }
    return base;
}

TransferFigures TransferRate::Count(DWORD tick, ULONGLONG done, ULONGLONG total, unsigned taken) {
    // The difference of two ticks stays right across the count's wrap
    // (every 49.7 days); the sum goes on past it.
    DWORD passed = tick - lastTick;
    elapsedMs += passed;
    activeMs += passed;
    lastTick = tick;
    if (count == 0 || done < samples[(first + count - 1) % RATE_SAMPLES].done) Restart(done);
    chunks += taken;

    TransferFigures figures = {elapsedMs, false, 0, 0};
    const RateSample* base = Base();
    if (base && chunks >= RATE_KNOWN_AFTER_CHUNKS && done > base->done) {
        double perSecond = static_cast<double>(done - base->done) * 1000 / static_cast<double>(activeMs - base->ms);
        ULONGLONG left = total > done ? total - done : 0;
        figures.known = true;
        figures.bytesPerSecond = perSecond > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<unsigned>(perSecond);
        figures.leftMs = static_cast<ULONGLONG>(static_cast<double>(left) * 1000 / perSecond);
    }
    if (activeMs - samples[(first + count - 1) % RATE_SAMPLES].ms >= RATE_SAMPLE_EVERY_MS) Keep(done);
    return figures;
}
