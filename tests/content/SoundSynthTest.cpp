/*
 * Measures synthesised sound clips by their samples: two helpers reduce a clip to its energy and
 * its peak, and the tests compare these between neighbouring slaps or against the volume asked
 * for.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "content/SoundSynth.h"
#include "platform/audio/AudioClip.h"

namespace {

// Sum of the squared samples, gathered in a double so that small terms are not lost against a
// large sum. It is not divided by the length, so a longer clip at the same level has more.
float Energy(const AudioClip& clip) {
    double sum = 0.0;
    for (float s : clip.Samples()) {
        sum += static_cast<double>(s) * s;
    }
    return static_cast<float>(sum);
}

float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.Samples()) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

TEST(SoundSynth, MakesDistinctSlapsFromSoftToHeavy) {
    const auto slaps = SoundSynth::Slaps(5, 0.8f);
    ASSERT_EQ(slaps.size(), 5u);
    for (size_t k = 1; k < slaps.size(); ++k) {
        EXPECT_GT(slaps[k]->Length(), slaps[k - 1]->Length()) << k;
        EXPECT_GT(Energy(*slaps[k]), Energy(*slaps[k - 1])) << k;
        EXPECT_NE(slaps[k]->Samples(), slaps[k - 1]->Samples());
    }
    for (const auto& slap : slaps) {
        EXPECT_LT(slap->Length(), 0.3f);  // short enough to overlap a quick run of slaps
        EXPECT_LE(Peak(*slap), 0.8f + 1e-6f);
        EXPECT_GT(Peak(*slap), 0.4f);
    }
    // Only the last slap has to reach the requested volume exactly; the others may peak anywhere
    // above 0.4 up to 0.8.
    EXPECT_FLOAT_EQ(Peak(*slaps.back()), 0.8f);
}

TEST(SoundSynth, GivesTheSameSamplesEveryTime) {
    const auto first = SoundSynth::Slaps(4, 1.0f);
    const auto second = SoundSynth::Slaps(4, 1.0f);
    for (size_t k = 0; k < first.size(); ++k) {
        EXPECT_EQ(first[k]->Samples(), second[k]->Samples());
    }
    EXPECT_EQ(SoundSynth::Click(0.5f)->Samples(), SoundSynth::Click(0.5f)->Samples());
}

TEST(SoundSynth, MakesAShortClickAtItsVolume) {
    const auto click = SoundSynth::Click(0.5f);
    EXPECT_LT(click->Length(), 0.05f);
    EXPECT_FLOAT_EQ(Peak(*click), 0.5f);
}

}  // namespace
