#pragma once

#include <algorithm>
#include <initializer_list>

#include "platform/math/MathTypes.h"
#include "platform/ui/RectTransform.h"

/// Where a piece of the UI lies on the screen, in pixels from the bottom left.
struct ScreenBox {
    float x0, y0, x1, y1;

    /// The screen bounds of `rect`'s four corners, however it is turned or scaled.
    static ScreenBox Of(const RectTransform& rect) {
        const Vector2 min = rect.RectMin();
        const Vector2 max = min + rect.Size();
        ScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Vector2 corner : {min, max, Vector2{min.x, max.y}, Vector2{max.x, min.y}}) {
            const Vector3 p = rect.TransformPoint({corner.x, corner.y, 0.0f});
            box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
                   std::max(box.y1, p.y)};
        }
        return box;
    }

    float Width() const { return x1 - x0; }
    bool Contains(float x, float y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
    bool Overlaps(const ScreenBox& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    bool Inside(float w, float h) const { return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h; }
};
