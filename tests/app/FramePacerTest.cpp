#include <chrono>

#include <gtest/gtest.h>

#include "app/FramePacer.h"

namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, AMeasuredFrameIsItsRealLengthUpToALongestFrame) {
    const Clock::time_point start{};
    FramePacer pacer(start);
    EXPECT_NEAR(pacer.Measure(start + 16ms), 0.016f, 1e-6f);
    EXPECT_FLOAT_EQ(pacer.Measure(start + 16ms + 10s), FramePacer::kLongestFrame);  // a stall
    EXPECT_NEAR(pacer.Measure(start + 32ms + 10s), 0.016f, 1e-6f);
    EXPECT_FLOAT_EQ(pacer.Measure(start + 32ms + 10s), 0.0f);
}

TEST(FramePacer, AfterAPausedWaitTheFirstFrameIsAnOrdinaryOne) {
    const Clock::time_point start{};
    FramePacer pacer(start);
    (void)pacer.Measure(start + 16ms);
    // Paused for a minute, then woken: not a longest frame, one frame and the time since.
    const Clock::time_point woken = start + 16ms + 60s;
    pacer.Restart(woken);
    EXPECT_NEAR(pacer.Measure(woken + 2ms), 1.0f / 60.0f + 0.002f, 1e-5f);
    EXPECT_GT(pacer.Next(woken), woken);
}

TEST(FramePacer, APacedLoopKeepsSixtyAFrameSecondAndDropsAStallAsAMeasuredOneDoes) {
    const Clock::time_point start{};
    FramePacer pacer(start);
    // A loop whose frames take no time waits for each deadline in turn.
    Clock::time_point now = start;
    for (int frame = 1; frame <= 60; ++frame) {
        now = std::max(now, pacer.Next(now));
    }
    EXPECT_NEAR(std::chrono::duration<double>(now - start).count(), 1.0, 1e-6);
    // Ten seconds stalled: the frames due meanwhile come at once only for a longest frame's
    // worth, as the measured loop counts a stall as one longest frame.
    now += 10s;
    int atOnce = 0;
    while (pacer.Next(now) <= now) {
        ++atOnce;
    }
    EXPECT_EQ(atOnce, static_cast<int>(FramePacer::kLongestFrame * FramePacer::kFrameRate));
    const Clock::time_point first = pacer.Next(now);
    EXPECT_GT(first, now);
    EXPECT_NEAR(std::chrono::duration<double>(pacer.Next(now) - first).count(), 1.0 / 60, 1e-6);
}

}  // namespace
