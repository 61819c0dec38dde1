/*
 * Checks how the engine runs its systems within a frame: by phase, then in the order added, with a
 * fault ending just the call that threw it. One kind of test system writes its name into a shared
 * journal, so that the order of calls can be compared; the other throws from one hook and counts
 * the runs of its other hook. The engine takes ownership of a system, and AddSystem returns a
 * reference through which a test can go on using it.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

struct NamedSystem : EngineSystem {
    NamedSystem(std::vector<std::string>& log, std::string name, int32_t phase)
        : log_(&log), name_(std::move(name)), phase_(phase) {}
    void BeforeLogic(float) override {
        log_->push_back(name_);
        if (onRun) {
            // Moved out of the member before the call, as the hook is meant for one frame: the
            // test that adds a system from it expects just one more.
            auto run = std::move(onRun);
            run();
        }
    }
    int32_t FramePhase() const override { return phase_; }
    std::function<void()> onRun;

  private:
    std::vector<std::string>* log_;
    std::string name_;
    int32_t phase_;
};

/// Throws from one of its hooks, the other one records that it ran.
struct FaultySystem : EngineSystem {
    explicit FaultySystem(bool throwsBeforeLogic) : throwsBeforeLogic_(throwsBeforeLogic) {}
    void BeforeLogic(float) override { Run(throwsBeforeLogic_); }
    // The negation makes exactly one of the two hooks throw, whichever value the flag has.
    void AfterRoutines(float) override { Run(!throwsBeforeLogic_); }
    int32_t FramePhase() const override { return kInput; }
    int32_t quietRuns = 0;

  private:
    void Run(bool faulty) {
        if (faulty) {
            throw std::runtime_error("out of cheese");
        }
        ++quietRuns;
    }
    bool throwsBeforeLogic_;
};

using EngineSystems = EngineFixture;

TEST_F(EngineSystems, AFaultIsReportedByTheSystemsTypeAndTheFramesGoOn) {
    auto& early = engine.AddSystem(std::make_unique<FaultySystem>(true));
    auto& late = engine.AddSystem(std::make_unique<FaultySystem>(false));
    Step();
    Step();
    // Each ran its other hook in both frames, and each fault was told once a frame.
    EXPECT_EQ(early.quietRuns, 2);
    EXPECT_EQ(late.quietRuns, 2);
    const std::string told =
        "(anonymous namespace)::FaultySystem threw: out of cheese; the rest of that call is "
        "skipped and the frame goes on";
    // Two systems with one fault each in both frames make four equal lines, as the text names the
    // type and not the hook.
    EXPECT_EQ(engine.GetLog().Texts(LogLevel::Error),
              (std::vector<std::string>{told, told, told, told}));
}

TEST_F(EngineSystems, RunByPhaseThenInTheOrderAdded) {
    engine.AddSystem(std::make_unique<NamedSystem>(journal, "physics", EngineSystem::kPhysics));
    engine.AddSystem(std::make_unique<NamedSystem>(journal, "late", EngineSystem::kLast));
    engine.AddSystem(std::make_unique<NamedSystem>(journal, "input", EngineSystem::kInput));
    engine.AddSystem(std::make_unique<NamedSystem>(journal, "physics 2", EngineSystem::kPhysics));
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "physics", "physics 2", "late"}));
}

TEST_F(EngineSystems, OneAddedWhileTheyRunNeitherRepeatsNorSkipsAnother) {
    auto& physics =
        engine.AddSystem(std::make_unique<NamedSystem>(journal, "physics", EngineSystem::kPhysics));
    engine.AddSystem(std::make_unique<NamedSystem>(journal, "late", EngineSystem::kLast));
    physics.onRun = [this] {
        // An earlier phase, made during physics: its turn has passed for this frame.
        engine.AddSystem(std::make_unique<NamedSystem>(journal, "input", EngineSystem::kInput));
    };
    // The newcomer sorts in front of physics and moves it from place 0 to 1; a plain walk by index
    // would then run physics a second time.
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"physics", "late"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "physics", "late"}));
}

}  // namespace
