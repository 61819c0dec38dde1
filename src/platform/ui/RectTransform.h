#pragma once

#include "platform/scene/Transform.h"

/// The transform of a UI element: placed by anchors (fractions of the parent's rectangle), an
/// anchored position (pixels of the 1080 x 1920 reference screen, from the anchor to the pivot),
/// a size and a pivot (fraction of its own rectangle).
class RectTransform : public Transform {
public:
    using Transform::Transform;

    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 position);
    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);

    /// Bumped on every change of the layout values above.
    uint64_t LayoutVersion() const { return layoutVersion_; }

private:
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
    uint64_t layoutVersion_ = 1;
};
