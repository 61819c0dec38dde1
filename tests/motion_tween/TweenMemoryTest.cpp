#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "motion_tween/TransformAnimations.h"
#include "motion_tween/TweenMemory.h"
#include "platform/scene/Engine.h"

namespace {

using namespace MotionTween;

struct Block {
    unsigned char* at;
    size_t bytes;
};

// Blocks of mixed sizes handed out over several chunks, some freed between rounds, never overlap
// and keep what was written into them, including sizes past the pooled ones.
TEST(TweenMemoryTest, BlocksOfMixedSizesNeverOverlap) {
    const std::vector<size_t> sizes = {8, 16, 17, 200, 216, 232, 250, 1000, 1023, 1024, 5000};
    std::vector<Block> live;
    for (int round = 0; round < 3; ++round) {
        for (int n = 0; n < 100; ++n) {
            const size_t bytes = sizes[static_cast<size_t>(n) % sizes.size()];
            auto* at = static_cast<unsigned char*>(TweenMemory::Allocate(bytes));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(at) % alignof(std::max_align_t), 0u);
            std::memset(at, static_cast<int>(live.size() % 251), bytes);
            live.push_back({at, bytes});
        }
        // Free every third block: the next round takes their memory again.
        std::vector<Block> kept;
        for (size_t i = 0; i < live.size(); ++i) {
            if (i % 3 == 0) {
                TweenMemory::Release(live[i].at, live[i].bytes);
            } else {
                kept.push_back(live[i]);
            }
        }
        live = kept;
    }
    std::sort(live.begin(), live.end(), [](const Block& a, const Block& b) { return a.at < b.at; });
    for (size_t i = 1; i < live.size(); ++i) {
        EXPECT_LE(live[i - 1].at + live[i - 1].bytes, live[i].at);
    }
    for (const Block& b : live) {
        EXPECT_TRUE(
            std::all_of(b.at, b.at + b.bytes, [&](unsigned char c) { return c == b.at[0]; }));
        TweenMemory::Release(b.at, b.bytes);
    }
}

// Engines run side by side on threads (the simulator does): each thread's tweens come and go
// through its own storage, and the thread ends cleanly.
TEST(TweenMemoryTest, EnginesOnTwoThreadsTweenSideBySide) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the web build has no threads";
#endif
    auto run = [](float* landed) {
        EngineSettings settings;
        settings.echoLevel = LogLevel::Error;
        Engine engine(settings);
        engine.Step(0.1f);
        Transform& t = engine.GetScene().CreateObject("mover").GetTransform();
        int ends = 0;
        for (int i = 0; i < 200; ++i) {
            TransformAnimations::TransformExtension::TweenLocalPosition(t, {1.0f, 0.0f, 0.0f},
                                                                        EasingType::Linear, 0.2f)
                .SetCallback([&ends] { ++ends; })
                .Play();
            engine.Step(0.1f);
            engine.Step(0.1f);
        }
        *landed = ends == 200 ? t.LocalPosition().x : -1.0f;
    };
    float a = 0.0f;
    float b = 0.0f;
    std::thread first(run, &a);
    std::thread second(run, &b);
    first.join();
    second.join();
    EXPECT_NEAR(a, 1.0f, 1e-5f);
    EXPECT_NEAR(b, 1.0f, 1e-5f);
}

}  // namespace
