#pragma once

#include <cstdint>

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

/// The root of a screen-space UI, on an object with a RectTransform. Its rectangle covers the
/// screen in reference units (the reference size scaled to fit inside the screen), so a UI
/// element's world position is its position in screen pixels. Canvases with a higher sort
/// order draw on top.
class Canvas : public Component {
  public:
    static constexpr Vector2 kReferenceSize{1080.0f, 1920.0f};

    int32_t SortOrder() const { return sortOrder_; }
    void SetSortOrder(int32_t order) { sortOrder_ = order; }

    /// Reference units to pixels: the largest scale at which the whole reference rectangle fits
    /// inside the screen, so nothing laid out within it is ever cut off. The canvas then spans
    /// the reference size on one axis and more on the other.
    static float ScaleFor(Vector2 reference, int32_t screenWidth, int32_t screenHeight);
    static float ScaleFor(int32_t screenWidth, int32_t screenHeight) {
        return ScaleFor(kReferenceSize, screenWidth, screenHeight);
    }

    /// The rectangle the layout is made for (1080 x 1920 unless set); a change refits at the
    /// next fit, or at once when made by a `onScreenChanged` subscriber.
    Vector2 ReferenceSize() const { return reference_; }
    void SetReferenceSize(Vector2 reference);
    /// The canvas's own size in reference units, as last fitted.
    Vector2 Size() const;

    /// Covers the screen of the given size, keeping every element's anchored position. A new
    /// size raises `onScreenChanged` first, so a layout can choose its reference and rearrange.
    void FitTo(int32_t screenWidth, int32_t screenHeight);
    /// Fits again to the last screen, raising `onScreenChanged` as for a new size.
    void Refit();

    /// Raised with the screen's pixel size whenever the canvas is fitted to a new one.
    Event<int32_t, int32_t> onScreenChanged;

  protected:
    void AttachToEngine() final;
    void DetachFromEngine() final;

  private:
    int32_t sortOrder_ = 0;
    Vector2 reference_ = kReferenceSize;
    int32_t fittedWidth_ = 0;
    int32_t fittedHeight_ = 0;
    int32_t lastWidth_ = 0;  ///< the screen of the latest fit, for Refit
    int32_t lastHeight_ = 0;
    bool fitDirty_ = false;  ///< the reference changed since the last fit
};
