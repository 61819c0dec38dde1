#include <functional>
#include <memory>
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

using EngineSystems = EngineFixture;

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
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"physics", "late"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "physics", "late"}));
}

}  // namespace
