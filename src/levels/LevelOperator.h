#pragma once

#include <cstdint>

#include "core/ResumeRecord.h"
#include "levels/LevelCreator.h"
#include "levels/LevelManager.h"
#include "platform/scene/Component.h"

/// Starts the level at its first frame: takes the plan, has the level built, and tells the
/// analytics kit which level started.
class LevelOperator : public Component {
  public:
    /// Takes the plan of the current level and builds it.
    void InitLevel();
    int32_t GetCreatedHp() const { return createdHp; }

    Ref<LevelCreator> levelCreator;
    Ref<LevelManager> levelManager;
    int32_t createdHp = 0;  ///< start hit points of every head made for this level

  private:
    /// Builds the level as `record` holds it, in place of the plan.
    void ResumeLevel(const ResumeRecord& record);
    /// The level's start in the event trace: its number, the money and every head kind.
    void TraceLevelStarted();
    /// What came back of a resumed level, right after its start in the trace.
    void TraceLevelResumed(const ResumeRecord& record);

  protected:
    void OnFirstFrame() override;
};
