#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/RenderScale.h"

namespace {

constexpr float kBudget = 1.0f / 60.0f;

/// A frame's cost at a scale: what does not shrink with the pixels, and what does.
struct Host {
    float fixed;   ///< budgets
    float pixels;  ///< budgets at full scale
    float Frame(float scale) const { return kBudget * (fixed + pixels * scale * scale); }
};

/// Draws `frames` frames on `host` and returns the scale of each.
std::vector<float> Play(RenderScale& scale, int frames, const Host& host) {
    std::vector<float> seen;
    for (int i = 0; i < frames; ++i) {
        seen.push_back(scale.Current());
        scale.Observe(host.Frame(scale.Current()));
    }
    return seen;
}

TEST(RenderScale, StartsAtFullScaleAndStaysThereWhileFramesFit) {
    RenderScale scale;
    EXPECT_TRUE(scale.Automatic());
    for (const float s : Play(scale, 600, {0.2f, 0.78f})) {
        ASSERT_EQ(s, 1.0f);
    }
}

TEST(RenderScale, StepsDownWhereThePixelsCostAndHoldsWhereFramesFit) {
    struct Case {
        const char* host;
        Host cost;
        float settles;
    };
    for (const Case& c :
         {Case{"a little over", {0.1f, 1.0f}, 0.9f}, Case{"twice the budget", {0.0f, 2.0f}, 0.7f},
          Case{"ten times", {0.0f, 10.0f}, RenderScale::kSteps.back()}}) {
        RenderScale scale;
        const std::vector<float> seen = Play(scale, 600, c.cost);
        EXPECT_EQ(seen.back(), c.settles) << c.host;
        // Once there it stays: no swinging between two steps.
        for (size_t i = 300; i < seen.size(); ++i) {
            ASSERT_EQ(seen[i], c.settles) << c.host << " frame " << i;
        }
    }
}

TEST(RenderScale, GoesBackUpWhenTheHostHasRoomAgain) {
    RenderScale scale;
    Play(scale, 200, {0.0f, 2.0f});
    ASSERT_LT(scale.Current(), 1.0f);
    Play(scale, 200, {0.1f, 0.5f});  // the load is gone
    EXPECT_EQ(scale.Current(), 1.0f);
}

TEST(RenderScale, WhereASmallerSceneIsNoFasterItReturnsToFullAndWaitsBeforeTryingAgain) {
    RenderScale scale;
    const Host pixelsFree{1.5f, 0.0f};  // the copy of a smaller scene costs what it saves
    const std::vector<float> seen = Play(scale, 1000, pixelsFree);
    int framesBelowFull = 0;
    int tries = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
        framesBelowFull += seen[i] < 1.0f ? 1 : 0;
        tries += i > 0 && seen[i] < 1.0f && seen[i - 1] == 1.0f ? 1 : 0;
    }
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(tries, 2);  // once at once, once more after the wait
    EXPECT_LT(framesBelowFull, 60);
}

TEST(RenderScale, TheFirstFramesOfARunAreNotTakenForTheHostsSpeed) {
    RenderScale scale;
    for (int i = 0; i < 40; ++i) {
        scale.Observe(kBudget * 6.0f);  // textures and shaders being made
    }
    Play(scale, 300, {0.2f, 0.7f});
    EXPECT_EQ(scale.Current(), 1.0f);
}

TEST(RenderScale, OneSlowFrameAmongFastOnesChangesNothing) {
    RenderScale scale;
    for (int i = 0; i < 300; ++i) {
        scale.Observe(i == 100 ? kBudget * 2.0f : kBudget * 0.7f);
    }
    EXPECT_EQ(scale.Current(), 1.0f);
}

TEST(RenderScale, AFixedScaleIgnoresTheFrameTimeUntilAutomaticAgain) {
    RenderScale scale;
    scale.Fix(0.75f);
    EXPECT_FALSE(scale.Automatic());
    Play(scale, 200, {0.0f, 10.0f});
    EXPECT_EQ(scale.Current(), 0.75f);
    scale.Fix(0.0f);
    EXPECT_TRUE(scale.Automatic());
    Play(scale, 200, {0.0f, 10.0f});
    EXPECT_EQ(scale.Current(), RenderScale::kSteps.back());
}

TEST(RenderScale, NonsenseFrameTimesAreIgnored) {
    RenderScale scale;
    for (const float nonsense : {std::nanf(""), -1.0f, INFINITY}) {
        for (int i = 0; i < 100; ++i) {
            scale.Observe(nonsense);
        }
    }
    EXPECT_EQ(scale.Current(), 1.0f);
}

}  // namespace
