#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/RenderScale.h"

namespace {

constexpr float kBudget = 1.0f / 60.0f;

/// Feeds `frames` frames of `seconds` each and returns the scale after each.
std::vector<float> Feed(RenderScale& scale, int frames, float seconds) {
    std::vector<float> seen;
    for (int i = 0; i < frames; ++i) {
        scale.Observe(seconds);
        seen.push_back(scale.Current());
    }
    return seen;
}

TEST(RenderScale, StartsAtFullScaleAndStaysThereWhileFramesFit) {
    RenderScale scale;
    EXPECT_TRUE(scale.Automatic());
    EXPECT_EQ(scale.Current(), 1.0f);
    for (const float s : Feed(scale, 600, kBudget * 0.98f)) {
        ASSERT_EQ(s, 1.0f);
    }
}

TEST(RenderScale, StepsDownWhenFramesRunLongAndBackUpWhenThereIsRoom) {
    RenderScale scale;
    // Frames a little over the budget: one step down, soon.
    const std::vector<float> slow = Feed(scale, 16, kBudget * 1.2f);
    EXPECT_EQ(slow.back(), 0.9f);
    // At the new scale they fit: it holds.
    Feed(scale, 300, kBudget * 0.9f);
    EXPECT_EQ(scale.Current(), 0.9f);
    // Much room: back to full, where frames costed as pixels would still fit.
    Feed(scale, 100, kBudget * 0.5f);
    EXPECT_EQ(scale.Current(), 1.0f);
}

TEST(RenderScale, FarOverTheBudgetItGoesDownSeveralStepsAtOnceButNotBelowTheLast) {
    RenderScale scale;
    Feed(scale, 16, kBudget * 2.0f);  // half the pixels would fit: 0.7 squared is 0.49
    EXPECT_EQ(scale.Current(), 0.7f);
    Feed(scale, 200, kBudget * 10.0f);
    EXPECT_EQ(scale.Current(), RenderScale::kSteps.back());
}

TEST(RenderScale, DoesNotSwingBetweenTwoStepsWhenTheNextUpWouldNotFit) {
    RenderScale scale;
    Feed(scale, 16, kBudget * 1.2f);
    ASSERT_EQ(scale.Current(), 0.9f);
    // 0.75 of the budget at 0.9 is 0.93 of it at full scale: too close to step up.
    const std::vector<float> seen = Feed(scale, 600, kBudget * 0.75f);
    for (const float s : seen) {
        ASSERT_EQ(s, 0.9f);
    }
}

TEST(RenderScale, OneSlowFrameAmongFastOnesChangesNothing) {
    RenderScale scale;
    for (int i = 0; i < 60; ++i) {
        scale.Observe(i == 30 ? kBudget * 2.0f : kBudget * 0.7f);
    }
    EXPECT_EQ(scale.Current(), 1.0f);
}

TEST(RenderScale, AFixedScaleIgnoresTheFrameTimeUntilAutomaticAgain) {
    RenderScale scale;
    scale.Fix(0.75f);
    EXPECT_FALSE(scale.Automatic());
    Feed(scale, 200, kBudget * 5.0f);
    EXPECT_EQ(scale.Current(), 0.75f);
    scale.Fix(0.0f);
    EXPECT_TRUE(scale.Automatic());
    Feed(scale, 200, kBudget * 5.0f);
    EXPECT_EQ(scale.Current(), RenderScale::kSteps.back());
}

TEST(RenderScale, NonsenseFrameTimesAreIgnored) {
    RenderScale scale;
    Feed(scale, 100, std::nanf(""));
    Feed(scale, 100, -1.0f);
    Feed(scale, 100, INFINITY);
    EXPECT_EQ(scale.Current(), 1.0f);
}

}  // namespace
