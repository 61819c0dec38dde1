#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "levels/Level.h"
#include "platform/scene/SceneSingleton.h"

/// The hand-made levels, and the rule that generates the levels past them.
class LevelManager : public SceneLocalSingleton<LevelManager> {
  public:
    /// The plan of the current level (PlayerData.levelNumber). `headTypes` is pointed at the
    /// record's own list, which lives as long as this manager.
    void GetLevelData(int32_t& totalHp, int32_t& slotCount, std::vector<HeadType>*& headTypes);

    /// Entry i is level index i; a generated level is appended at the end. A deque, so that
    /// appending never moves a record whose list has been handed out.
    std::deque<Level> levels;
    int32_t startHP = 500;
    float hpChangeRate = 1.5f;
};
