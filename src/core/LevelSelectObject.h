#pragma once

#include <cstdint>

/// A data asset offered for binding to a level-select control; it writes the saved level
/// number directly (the in-memory record is not touched, and its next save wins).
class LevelSelectObject {
  public:
    void SetLevelNumber(int32_t levelNumber);
};
