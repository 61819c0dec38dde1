// The engine's pause, frame by frame: what runs in a paused frame and what does not.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/routine/Routine.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace {

using Journal = std::vector<std::string>;

/// Notes each part of a frame it takes part in, and can pause the engine from its frame.
struct Busy : Component {
    explicit Busy(Journal& j) : journal(&j) {}
    Journal* journal;
    bool pauseInFrame = false;
    void OnFrame(float) override {
        journal->emplace_back("frame");
        if (std::exchange(pauseInFrame, false)) {
            GetEngine().Pause(PauseCause::Menu);
            journal->emplace_back(GetEngine().Paused() ? "paused at once" : "paused later");
        }
    }
    void OnPause(bool paused) override { journal->emplace_back(paused ? "pause" : "resume"); }
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            journal->emplace_back("routine");
        }
    }
    void Call() {
        journal->emplace_back("call");
        InvokeAfter("Call", 0.01f, &Busy::Call);
    }
};

struct Phase : EngineSystem {
    Phase(Journal& j, const char* n, int32_t p) : journal(&j), name(n), phase(p) {}
    Journal* journal;
    const char* name;
    int32_t phase;
    void BeforeLogic(float) override { journal->emplace_back(name); }
    int32_t FramePhase() const override { return phase; }
};

class EnginePause : public EngineFixture {
  protected:
    void SetUp() override {
        engine.AddSystem(std::make_unique<Phase>(journal, "input", EngineSystem::kInput));
        engine.AddSystem(std::make_unique<Phase>(journal, "physics", EngineSystem::kPhysics));
        busy = &scene().CreateObject("busy").AddComponent<Busy>(journal);
        busy->StartRoutine(busy->EveryFrame());
        busy->InvokeAfter("Call", 0.01f, &Busy::Call);
        Step(2, 0.02f);
        journal.clear();
    }
    Busy* busy = nullptr;
};

TEST_F(EnginePause, APausedFrameRunsOnlyTheInputPhaseAndMovesNoTime) {
    const FrameClock before = engine.Clock();
    engine.Pause(PauseCause::Away);
    EXPECT_EQ(journal, (Journal{"pause"}));
    journal.clear();
    for (int frame = 0; frame < 5; ++frame) {
        Step(1, 0.5f);
        EXPECT_EQ(engine.Clock().time, before.time);
        EXPECT_EQ(engine.Clock().frameCount, before.frameCount);
        EXPECT_EQ(engine.Clock().deltaTime, 0.0f);
    }
    EXPECT_EQ(journal, (Journal(5, "input")));
    journal.clear();
    engine.Resume();
    Step(1, 0.02f);
    EXPECT_EQ(journal, (Journal{"resume", "input", "physics", "frame", "routine", "call"}));
    EXPECT_DOUBLE_EQ(engine.Clock().time, before.time + 0.02f);
}

TEST_F(EnginePause, APauseAskedForInAFrameComesAtItsEndAndOnceForTwoCauses) {
    busy->pauseInFrame = true;
    Step(1, 0.02f);
    // The rest of that frame runs; the pause follows it.
    EXPECT_EQ(journal,
              (Journal{"input", "physics", "frame", "paused later", "routine", "call", "pause"}));
    EXPECT_EQ(engine.GetPauseCause(), PauseCause::Menu);
    journal.clear();
    // Leaving the window while the menu pauses changes the cause, not the pause: no one hears
    // of it again.
    engine.Pause(PauseCause::Away);
    EXPECT_TRUE(journal.empty());
    engine.Resume();
    engine.Resume();
    EXPECT_EQ(journal, (Journal{"resume"}));
}

}  // namespace
