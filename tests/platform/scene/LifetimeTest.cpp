#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"

namespace {

EngineSettings Quiet() {
    EngineSettings settings;
    settings.echoLevel = LogLevel::Error;
    return settings;
}

/// `count` objects, every third of them destroyed at the end of one frame; true if exactly those
/// read empty.
bool EveryThirdEnds(Engine& engine, int count, std::vector<Ref<SceneObject>>& handles) {
    const size_t first = handles.size();
    for (int i = 0; i < count; ++i) {
        handles.emplace_back(engine.GetScene().CreateObject("o"));
    }
    for (size_t i = first; i < handles.size(); i += 3) {
        Destroy(*handles[i]);
    }
    engine.Step(0.1f);
    for (size_t i = first; i < handles.size(); ++i) {
        if (static_cast<bool>(handles[i]) == ((i - first) % 3 == 0)) {
            return false;
        }
    }
    return true;
}

// Handles may outlive their targets' thread: the simulator ends engines on their own threads
// while whoever asked keeps handles. Targets made later, on any thread, get tokens of their own.
TEST(LifetimeTest, TokensEndedOnAnotherThreadLeaveLaterTargetsTheirOwn) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the web build has no threads";
#endif
    std::vector<Ref<SceneObject>> fromWorker;
    bool workerSawRightEnds = false;
    std::thread worker([&] {
        Engine engine(Quiet());
        workerSawRightEnds = EveryThirdEnds(engine, 300, fromWorker);
    });
    worker.join();
    EXPECT_TRUE(workerSawRightEnds);
    for (const Ref<SceneObject>& handle : fromWorker) {
        EXPECT_FALSE(handle);
    }
    // The last handles go here, on another thread than the one that made their tokens.
    fromWorker.clear();

    Engine engine(Quiet());
    std::vector<Ref<SceneObject>> here;
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(EveryThirdEnds(engine, 200, here)) << "round " << round;
        // Dropping the handles to ended targets hands their tokens back while others live.
        for (Ref<SceneObject>& handle : here) {
            if (!handle) {
                handle.Reset();
            }
        }
    }
    size_t alive = 0;
    for (const Ref<SceneObject>& handle : here) {
        alive += handle ? 1 : 0;
    }
    EXPECT_EQ(alive, 3u * 133u);  // 67 of each round of 200 ended
}

}  // namespace
