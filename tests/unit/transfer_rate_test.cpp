#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/transfer_rate.h"

namespace {

const unsigned KB = 1024;

// A stretch of a copy at an even speed, in chunks of one progress message.
struct Stretch {
    unsigned ms;
    unsigned bytesPerSecond;
    unsigned chunk;
};

struct Drawn {
    unsigned ms;  // since the beginning
    unsigned done;
    TransferFigures figures;
};

// Plays the stretches against a rate begun at tick start: one drawing a
// chunk, each when its chunk is due.
std::vector<Drawn> Play(DWORD start, unsigned total, const std::vector<Stretch>& stretches) {
    TransferRate rate = {};
    rate.Begin(start);
    std::vector<Drawn> drawn;
    double ms = 0;
    unsigned done = 0;
    for (const Stretch& s : stretches) {
        double end = ms + s.ms;
        double every = s.chunk * 1000.0 / s.bytesPerSecond;
        while (ms + every <= end + 0.001) {
            ms += every;
            done += s.chunk;
            unsigned at = static_cast<unsigned>(ms);
            drawn.push_back({at, done, rate.Count(start + at, done, total, 1)});
        }
        ms = end;
    }
    return drawn;
}

struct RateCase {
    const char* name;
    DWORD start;
    unsigned total;
    std::vector<Stretch> stretches;
    // At the last drawing: the figures known, the speed within a range (KB
    // a second) and the time left (seconds).
    bool known;
    unsigned minKbps, maxKbps;
    double left;
};

class Rates : public ::testing::TestWithParam<RateCase> {};

TEST_P(Rates, NoFigureInTheFirstSecondThenTheSpeedOfTheLastSeconds) {
    const RateCase& c = GetParam();
    std::vector<Drawn> drawn = Play(c.start, c.total, c.stretches);
    ASSERT_FALSE(drawn.empty()) << c.name;
    for (const Drawn& d : drawn) {
        EXPECT_EQ(d.figures.elapsedMs, d.ms) << c.name;
        if (d.ms < RATE_KNOWN_AFTER_MS) {
            EXPECT_FALSE(d.figures.known) << c.name << " at " << d.ms << " ms";
        }
        // Never far above what the copy has done on average so far.
        if (d.figures.known) {
            EXPECT_LE(d.figures.bytesPerSecond, 3.0 * d.done * 1000 / d.ms) << c.name << " at " << d.ms << " ms";
        }
    }
    const TransferFigures& last = drawn.back().figures;
    ASSERT_EQ(last.known, c.known) << c.name;
    if (!c.known) return;
    EXPECT_GE(last.bytesPerSecond / KB, c.minKbps) << c.name;
    EXPECT_LE(last.bytesPerSecond / KB, c.maxKbps) << c.name;
    EXPECT_NEAR(last.leftMs / 1000.0, c.left, 0.5) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Rates,
    ::testing::Values(
        // The player's buffer gives the first chunks at once.
        RateCase{"a copy that starts fast", 5000, 96 * KB + 500 * KB + 500 * KB,
                 {{30, 3200 * KB, 32 * KB}, {5000, 100 * KB, 10 * KB}}, true, 99, 101, 5},
        RateCase{"a copy that slows down", 5000, 2000 * KB + 500 * KB + 1000 * KB,
                 {{5000, 400 * KB, 20 * KB}, {5000, 100 * KB, 10 * KB}}, true, 99, 101, 10},
        // The tick count wraps 4 s into the copy; a clock change never
        // reaches it.
        RateCase{"the tick count wraps", 0xFFFFF000u, 600 * KB + 300 * KB,
                 {{6000, 100 * KB, 10 * KB}}, true, 99, 101, 3},
        RateCase{"a copy shorter than a second", 5000, 800 * KB, {{800, 1000 * KB, 40 * KB}}, false, 0, 0, 0},
        RateCase{"a second with fewer than three chunks", 5000, 1000 * KB, {{2400, 100 * KB, 120 * KB}}, false, 0, 0,
                 0},
        RateCase{"all done", 5000, 300 * KB, {{3000, 100 * KB, 10 * KB}}, true, 99, 101, 0}));

// A retried step counts its bytes anew: the figures start again rather
// than take the bytes off the speed.
TEST(Rate, ARetriedStepStartsTheFiguresAgain) {
    TransferRate rate = {};
    rate.Begin(0);
    unsigned done = 0;
    for (unsigned ms = 100; ms <= 2000; ms += 100) rate.Count(ms, done += 10 * KB, 10000 * KB, 1);
    EXPECT_TRUE(rate.Count(2100, done += 10 * KB, 10000 * KB, 1).known);
    done -= 100 * KB;
    TransferFigures again = rate.Count(2200, done, 10000 * KB, 1);
    EXPECT_FALSE(again.known);
    EXPECT_EQ(again.elapsedMs, 2200u) << "the time runs on";
    for (unsigned ms = 2300; ms <= 3300; ms += 100) again = rate.Count(ms, done += 10 * KB, 10000 * KB, 1);
    ASSERT_TRUE(again.known);
    EXPECT_EQ(again.bytesPerSecond / KB, 100u);
}

// A question between two files (the next one exists) takes the user 5 s:
// the time shown counts it, the speed and the time left do not.
TEST(Rate, TimeBetweenStepsCountsInTheTimeButNotInTheSpeed) {
    TransferRate rate = {};
    rate.Begin(0);
    unsigned done = 0;
    for (unsigned ms = 100; ms <= 2000; ms += 100) rate.Count(ms, done += 10 * KB, 1000 * KB, 1);
    rate.Resume(7000);
    TransferFigures figures = {};
    for (unsigned ms = 7100; ms <= 8000; ms += 100) figures = rate.Count(ms, done += 10 * KB, 1000 * KB, 1);
    EXPECT_EQ(figures.elapsedMs, 8000u);
    ASSERT_TRUE(figures.known);
    EXPECT_EQ(figures.bytesPerSecond / KB, 100u);
    EXPECT_NEAR(figures.leftMs / 1000.0, 7.0, 0.5);
}

}  // namespace
