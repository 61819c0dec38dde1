#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/Image.h"

/// The pictures of the built-in sprites drawn as coverage masks (0..255, rows from the top),
/// `size` pixels square. Plain rectangles, rounded rectangles and circles are drawn exactly by
/// the UI shader at any size and have no mask.
std::vector<uint8_t> SpriteMask(Sprite sprite, int32_t size);
bool SpriteHasMask(Sprite sprite);
