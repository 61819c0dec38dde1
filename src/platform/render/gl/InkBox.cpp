/*
 * Scans a coverage picture for nonzero bytes and returns their bounding box with a one-texel
 * margin, clamped to the picture.
 */
#include "platform/render/gl/InkBox.h"

#include <algorithm>
#include <cstddef>

InkBox InkBox::Of(const uint8_t* values, int32_t width, int32_t height, int32_t step,
                  int32_t stride) {
    InkBox box{width, height, 0, 0};
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = values + static_cast<std::ptrdiff_t>(y) * stride;
        for (int32_t x = 0; x < width; ++x) {
            if (row[static_cast<std::ptrdiff_t>(x) * step] != 0) {
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x + 1);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y + 1);
            }
        }
    }
    // Blank pictures leave before the margin is added: at 1 x 1, {1, 1, 0, 0} would grow to {0, 0,
    // 1, 1} and pass for ink.
    if (box.Empty()) {
        return {};
    }
    return {std::max(box.minX - 1, 0), std::max(box.minY - 1, 0), std::min(box.maxX + 1, width),
            std::min(box.maxY + 1, height)};
}
