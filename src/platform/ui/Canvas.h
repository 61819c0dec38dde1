#pragma once

#include <cstdint>

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"

/// The root of a screen-space UI, on an object with a RectTransform. Its rectangle covers the
/// screen in reference units (1080 x 1920 scaled to the screen), so a UI element's world
/// position is its position in screen pixels. Canvases with a higher sort order draw on top.
class Canvas : public Component {
  public:
    static constexpr Vector2 kReferenceSize{1080.0f, 1920.0f};

    int32_t SortOrder() const { return sortOrder_; }
    void SetSortOrder(int32_t order) { sortOrder_ = order; }

    /// Reference units to pixels: the geometric mean of the width and height ratios, so a
    /// screen of another shape neither crops nor shrinks one axis alone.
    static float ScaleFor(int32_t screenWidth, int32_t screenHeight);

    /// Covers the screen of the given size, keeping every element's anchored position.
    void FitTo(int32_t screenWidth, int32_t screenHeight);

  protected:
    void AttachToEngine() final;
    void DetachFromEngine() final;

  private:
    int32_t sortOrder_ = 0;
    int32_t fittedWidth_ = 0;
    int32_t fittedHeight_ = 0;
};
