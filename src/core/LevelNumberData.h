#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// Direct access to the saved level number, read from the store once and then cached.
struct LevelNumberData {
    inline static const std::string levelNumberKey = "levelNumber";
    inline static std::optional<int32_t> levelNumber;

    static int32_t LevelNumber();
    /// Writes the store key, then the cache.
    static void SetLevelNumber(int32_t value);
};
