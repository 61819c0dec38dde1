/*
 * Derives a UI rectangle from its parent's on demand: sizes are worked out up the chain of
 * rectangle parents, and the anchored position is the local position measured from a reference
 * point set by the anchors and pivot. Nothing derived is cached, so changing an anchor, pivot or
 * size shifts what the rectangles below are measured from. Those setters therefore run inside
 * KeepingChildren, which notes the anchored positions first and writes them back afterwards.
 */
#include "platform/ui/RectTransform.h"

#include <utility>
#include <vector>

namespace {
// Parents before children: each is placed after the rectangle it hangs from.
void Gather(const Transform& t, std::vector<std::pair<RectTransform*, Vector2>>& out) {
    for (Transform* child : t.Children()) {
        // Plain transforms are not recorded but are still searched, so a rectangle below one is
        // found too.
        if (auto* rect = dynamic_cast<RectTransform*>(child)) {
            out.emplace_back(rect, rect->AnchoredPosition());
        }
        // The analyser reads a failed cast as a null child; children are never null.
        Gather(*child, out);  // NOLINT(clang-analyzer-core.NonNullParamChecker)
    }
}
}  // namespace

template <class F>
void RectTransform::KeepingChildren(F change) {
    if (Children().empty()) {
        change();
        return;
    }
    std::vector<std::pair<RectTransform*, Vector2>> kept;
    // Must come before the change: AnchoredPosition() is computed from the very values the change
    // alters.
    Gather(*this, kept);
    change();
    for (auto& [rect, anchored] : kept) {
        // Also bumps the layout version of each rectangle put back.
        rect->SetAnchoredPosition(anchored);
    }
}

const RectTransform* RectTransform::ParentRect() const {
    // Null at the root and under a plain transform; such a rectangle's size is just its size
    // delta.
    return dynamic_cast<const RectTransform*>(Parent());
}

Vector2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent != nullptr ? parent->Size() : Vector2{0.0f};
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a delta of 20, the width is 800 * 0.5 +
    // 20 = 420.
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        return Vector2{0.0f};
    }
    const Vector2 parentSize = parent->Size();
    // With that parent's pivot at 0.5 its left edge is -400, so the same anchors and an own pivot
    // of 0 give -400 + 800 * 0.25 = -200.
    return parent->RectMin() + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Vector2 RectTransform::AnchoredPosition() const {
    return Vector2(LocalPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector2 local = AnchorReference() + position;
    SetLocalPosition({local.x, local.y, LocalPosition().z});
    ++layoutVersion_;
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    KeepingChildren([&] {
        // Read under the old anchors; afterwards the same local position would give another
        // answer.
        const Vector2 kept = AnchoredPosition();
        anchorMin_ = anchor;
        SetAnchoredPosition(kept);
    });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    KeepingChildren([&] {
        const Vector2 kept = AnchoredPosition();
        anchorMax_ = anchor;
        SetAnchoredPosition(kept);
    });
}

void RectTransform::SetPivot(Vector2 pivot) {
    KeepingChildren([&] {
        const Vector2 kept = AnchoredPosition();
        pivot_ = pivot;
        SetAnchoredPosition(kept);
    });
}

void RectTransform::SetSizeDelta(Vector2 size) {
    KeepingChildren([&] {
        sizeDelta_ = size;
        // The reference point does not depend on this rectangle's own size, so its position needs
        // no rewrite.
        ++layoutVersion_;
    });
}

bool RectTransform::Contains(Vector2 worldPoint) const {
    const Vector3 local = InverseTransformPoint({worldPoint.x, worldPoint.y, Position().z});
    const Vector2 min = RectMin();
    const Vector2 max = min + Size();
    // Edges count as inside, so two touching rectangles both contain a point on their shared edge.
    return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}
