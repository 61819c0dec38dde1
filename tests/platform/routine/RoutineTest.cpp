/*
 * Checks how a component's coroutines advance with the frames and what ends them. Runner notes its
 * steps, mostly with the engine's frame count, so a test can compare both their order and the
 * frame they fell in. Starting a routine runs it at once up to its first wait; after that, a Step
 * takes it further when its wait is over. The count is 0 until the first Step.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

/// Runs scripted routines and notes every step into `steps`.
struct Runner : Component {
    std::vector<std::string> steps;
    bool hold = true;

    // Waits after each of its numbered steps, the last one too, so the closing note comes a frame
    // after the last of them. With a count of 0 it meets no wait at all.
    Routine EveryFrame(int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back("frame" + std::to_string(i) + "@" +
                            std::to_string(GetEngine().Clock().frameCount));
            co_await NextFrame{};
        }
        steps.push_back("done@" + std::to_string(GetEngine().Clock().frameCount));
    }
    Routine Sleep(float seconds) {
        steps.push_back("sleep");
        co_await WaitSeconds{seconds};
        steps.push_back("woke@" + std::to_string(GetEngine().Clock().frameCount));
    }
    Routine Hold() {
        co_await WaitWhile{[this] { return hold; }};
        steps.push_back("released@" + std::to_string(GetEngine().Clock().frameCount));
    }
    /// Waits on a condition that reads another component's state.
    Routine HoldOn(Runner& other) {
        co_await WaitWhile{other, [&other] { return other.hold; }};
        steps.push_back("released@" + std::to_string(GetEngine().Clock().frameCount));
    }
    Routine Outer() {
        steps.push_back("outer-start");
        // The inner routine takes its first step while this expression is evaluated, before the
        // outer one is suspended, which is why frame0 follows outer-start in the same frame.
        co_await StartRoutine(EveryFrame(2));
        steps.push_back("outer-end@" + std::to_string(GetEngine().Clock().frameCount));
    }
    // Has no end of its own, so something outside must stop it. It ticks once inside the start and
    // once in each frame that resumes it.
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    int ticks = 0;
};

class RoutineTest : public EngineFixture {
  protected:
    Runner& runner = scene().CreateObject("runner").AddComponent<Runner>();
    using Steps = std::vector<std::string>;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerLaterFrame) {
    Step();  // frame 1
    RoutineHandle handle = runner.StartRoutine(runner.EveryFrame(2));
    EXPECT_EQ(runner.steps, (Steps{"frame0@1"}));
    EXPECT_TRUE(handle.Running());
    Step();
    Step();
    EXPECT_EQ(runner.steps, (Steps{"frame0@1", "frame1@2", "done@3"}));
    EXPECT_FALSE(handle.Running());
}

TEST_F(RoutineTest, RoutineThatNeverWaitsHasEndedWhenStartReturns) {
    RoutineHandle handle = runner.StartRoutine(runner.EveryFrame(0));
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(runner.steps, (Steps{"done@0"}));
}

TEST_F(RoutineTest, WaitSecondsCountsScaledTime) {
    runner.StartRoutine(runner.Sleep(0.5f));
    // Four steps give 0.4 of the 0.5 seconds and the fifth completes them. At half scale, further
    // down, a step of 0.1 counts for 0.05, so the second sleep takes ten steps and wakes in frame
    // 5 + 10 = 15.
    Step(4, 0.1f);
    EXPECT_EQ(runner.steps, (Steps{"sleep"}));
    Step(1, 0.1f);
    EXPECT_EQ(runner.steps, (Steps{"sleep", "woke@5"}));

    runner.steps.clear();
    engine.SetTimeScale(0.5f);
    runner.StartRoutine(runner.Sleep(0.5f));
    Step(9, 0.1f);
    EXPECT_EQ(runner.steps.size(), 1u);
    Step(1, 0.1f);
    EXPECT_EQ(runner.steps, (Steps{"sleep", "woke@15"}));
}

TEST_F(RoutineTest, WaitWhileResumesInTheFirstFrameTheConditionFails) {
    runner.StartRoutine(runner.Hold());
    Step(3);
    EXPECT_TRUE(runner.steps.empty());
    runner.hold = false;
    Step();
    EXPECT_EQ(runner.steps, (Steps{"released@4"}));
}

TEST_F(RoutineTest, WaitingForARoutineResumesInTheFrameItEnds) {
    runner.StartRoutine(runner.Outer());
    EXPECT_EQ(runner.steps, (Steps{"outer-start", "frame0@0"}));
    Step(2);
    EXPECT_EQ(runner.steps,
              (Steps{"outer-start", "frame0@0", "frame1@1", "done@2", "outer-end@2"}));
}

TEST_F(RoutineTest, StopThroughTheHandle) {
    RoutineHandle handle = runner.StartRoutine(runner.Forever());
    Step(2);
    handle.Stop();
    EXPECT_FALSE(handle.Running());
    Step(2);
    // One tick inside the start and one in each of the first two frames; the two steps after the
    // stop add none.
    EXPECT_EQ(runner.ticks, 3);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectEndsItsRoutines) {
    RoutineHandle a = runner.StartRoutine(runner.Forever());
    runner.Object().SetActive(false);
    EXPECT_FALSE(a.Running());
    // Activating the object again does not revive the routine: ticks stays at the 1 from the
    // start.
    runner.Object().SetActive(true);
    Step(2);
    EXPECT_EQ(runner.ticks, 1);

    RoutineHandle b = runner.StartRoutine(runner.Forever());
    Destroy(runner.Object());
    Step();
    EXPECT_FALSE(b.Running());
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
    RoutineHandle handle = runner.StartRoutine(runner.Forever());
    runner.SetEnabled(false);
    Step(2);
    EXPECT_TRUE(handle.Running());
    EXPECT_EQ(runner.ticks, 3);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefusedWithAWarning) {
    runner.Object().SetActive(false);
    RoutineHandle handle = runner.StartRoutine(runner.Forever());
    EXPECT_FALSE(handle.Running());
    // Calling Forever() only makes the routine; its body has not begun, or ticks would be 1.
    EXPECT_EQ(runner.ticks, 0);
    EXPECT_TRUE(engine.GetLog().Contains(LogLevel::Warning, "routine not started"));
}

TEST_F(RoutineTest, WaitOnADestroyedReceiverEndsWithoutAskingIt) {
    Runner& other = scene().CreateObject("other").AddComponent<Runner>();
    runner.StartRoutine(runner.HoldOn(other));
    Step(2);  // frames 1 and 2: the other one holds
    EXPECT_TRUE(runner.steps.empty());
    Destroy(other.Object());
    Step();  // frame 3 ends with its destruction
    Step();  // frame 4: the condition is not asked again; the wait is over
    EXPECT_EQ(runner.steps, Steps{"released@4"});
}

}  // namespace
