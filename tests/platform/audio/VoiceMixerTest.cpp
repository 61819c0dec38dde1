#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/VoiceMixer.h"

namespace {

std::vector<int16_t> Mixed(VoiceMixer& mixer, size_t count) {
    std::vector<int16_t> out(count, 12345);  // not silence: Mix must clear it
    mixer.Mix(out.data(), out.size());
    return out;
}

}  // namespace

TEST(VoiceMixer, AddsVoicesScaledAndClippedAsTheDeviceMixingDoes) {
    struct Case {
        const char* what;
        std::vector<int16_t> first;
        int32_t firstVolume;
        std::vector<int16_t> second;
        int32_t secondVolume;
        std::vector<int16_t> expected;
    };
    const std::vector<Case> cases = {
        {"full volume passes samples through", {100, -100}, 128, {}, 0, {100, -100}},
        {"a scaled sample is truncated toward zero", {3, -3, 255}, 64, {}, 0, {1, -1, 127}},
        {"the sum clips at both ends",
         {32767, -32768, 20000},
         128,
         {1000, -1000, 20000},
         128,
         {32767, -32768, 32767}},
        {"volume above the top is the top, below zero silence",
         {40, 40},
         500,
         {40, 40},
         -7,
         {40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoiceMixer mixer;
        ASSERT_TRUE(mixer.Start(1, c.first, c.firstVolume));
        if (!c.second.empty()) {
            ASSERT_TRUE(mixer.Start(2, c.second, c.secondVolume));
        }
        EXPECT_EQ(Mixed(mixer, c.expected.size()), c.expected);
    }
}

TEST(VoiceMixer, AVoiceGoesOnAcrossBuffersAndFreesItsChannelAtItsEnd) {
    VoiceMixer mixer;
    const std::vector<int16_t> samples = {1, 2, 3, 4, 5};
    ASSERT_TRUE(mixer.Start(7, samples, VoiceMixer::kMaxVolume));
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<int16_t>{1, 2, 3}));
    EXPECT_EQ(Mixed(mixer, 4), (std::vector<int16_t>{4, 5, 0, 0}));
    EXPECT_EQ(mixer.Busy(), 0);
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{0, 0}));
}

TEST(VoiceMixer, EveryChannelBusyDropsTheNextVoiceUntilOneIsStopped) {
    VoiceMixer mixer;
    const std::vector<int16_t> samples(100, 1);
    for (int32_t i = 0; i < VoiceMixer::kChannels; ++i) {
        ASSERT_TRUE(mixer.Start(static_cast<uint64_t>(i + 1), samples, 128));
    }
    EXPECT_FALSE(mixer.Start(99, samples, 128));
    mixer.Stop(12345);  // unknown: nothing changes
    EXPECT_EQ(mixer.Busy(), VoiceMixer::kChannels);
    mixer.Stop(5);
    EXPECT_EQ(mixer.Busy(), VoiceMixer::kChannels - 1);
    EXPECT_TRUE(mixer.Start(99, samples, 128));
    EXPECT_EQ(Mixed(mixer, 1), (std::vector<int16_t>{VoiceMixer::kChannels}));
}

TEST(VoiceMixer, APauseHoldsPlayingVoicesWhereTheyAreButNotOnesStartedDuringIt) {
    VoiceMixer mixer;
    const std::vector<int16_t> held = {10, 20, 30};
    const std::vector<int16_t> during = {1, 1, 1, 1};
    ASSERT_TRUE(mixer.Start(1, held, 128));
    EXPECT_EQ(Mixed(mixer, 1), (std::vector<int16_t>{10}));
    mixer.SetPaused(true);
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{0, 0}));
    ASSERT_TRUE(mixer.Start(2, during, 128));
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{1, 1}));
    mixer.SetPaused(false);
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<int16_t>{21, 31, 0}));
}
