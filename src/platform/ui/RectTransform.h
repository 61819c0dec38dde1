#pragma once

#include "platform/scene/Transform.h"

/// The transform of a UI element. Its rectangle is placed by anchors (fractions of the parent's
/// rectangle), an anchored position (reference-screen units from the anchors to the pivot), a
/// size delta and a pivot (fraction of its own rectangle). The anchored position is read from
/// and written to the local position, so moving the transform moves the element and the two
/// never disagree; under a canvas, world positions are screen pixels. Every change of a
/// rectangle's size or pivot (its own values, or its parent's size through stretching anchors)
/// keeps the anchored positions of everything under it, so children follow their parent.
class RectTransform : public Transform {
  public:
    using Transform::Transform;

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    /// Changing anchors or pivot keeps the anchored position.
    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    /// The size beyond what the anchors span of the parent (all of it with equal anchors).
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);

    /// The rectangle's size, and its lower-left corner in this transform's own space.
    Vector2 Size() const;
    Vector2 RectMin() const { return -pivot_ * Size(); }
    /// Whether a world point (screen pixels under a canvas) lies inside the rectangle.
    bool Contains(Vector2 worldPoint) const;

    /// Bumped on every change of the layout values above.
    uint64_t LayoutVersion() const { return layoutVersion_; }

  private:
    /// Runs `change` of this rectangle and then puts every rectangle under it back at its
    /// anchored position, parents before children.
    template <class F>
    void KeepingChildren(F change);
    const RectTransform* ParentRect() const;
    /// Where the anchored position is measured from, in the parent's space.
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
    uint64_t layoutVersion_ = 1;
};
