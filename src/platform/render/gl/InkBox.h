#pragma once

#include <cstdint>

/// The part of a coverage picture that has any ink, in texels (rows from the top, max
/// exclusive), grown by one texel on each side within the picture: a linearly filtered sample
/// outside it reads only blank texels. Empty when the picture is blank.
struct InkBox {
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;

    bool Empty() const { return maxX <= minX || maxY <= minY; }

    /// `values` points at the first texel's coverage byte; the next texel is `step` bytes on,
    /// the next row `stride` bytes on.
    static InkBox Of(const uint8_t* values, int32_t width, int32_t height, int32_t step,
                     int32_t stride);
};
