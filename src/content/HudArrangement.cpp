#include "content/HudArrangement.h"

#include <algorithm>

#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kBottomLeft{0.0f, 0.0f};
constexpr Vector2 kBottomRight{1.0f, 0.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};

/// Title, bar and money stacked down from `top` below the top edge, centred on `x` from
/// `anchor`.
void StackTop(HudPlan& plan, const HudLayoutConfig& l, Vector2 anchor, float x, float top) {
    float y = top;
    for (auto [place, size] : {std::pair{&plan.title, l.title}, std::pair{&plan.bar, l.bar},
                               std::pair{&plan.money, l.money}}) {
        *place = {anchor, {x, -(y + size.y * 0.5f)}, size};
        y += size.y + l.gap;
    }
}

void PlanPortrait(HudPlan& plan, bool mergeShown, const HudLayoutConfig& l) {
    const float m = l.margin;
    StackTop(plan, l, kTop, 0.0f, l.margin);
    plan.sound = {kTopRight, {-(m + l.sound.x * 0.5f), -(m + l.sound.y * 0.5f)}, l.sound};

    // The row stands on the bottom edge, centred on what shows; its gaps grow with the width
    // (the same for three buttons as for four, so only the row's centre moves).
    const float spare = plan.canvas.x - 2.0f * m - 4.0f * l.button.x;
    const float gap = std::clamp(spare / 3.0f, l.buttonGap, l.buttonGapMax);
    const float step = l.button.x + gap;
    const int shown = mergeShown ? 4 : 3;
    const float y = m + l.button.y * 0.5f;
    for (int i = 0; i < 4; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(shown - 1) * 0.5f) * step;
        plan.buttons[static_cast<size_t>(i)] = {kBottom, {x, y}, l.button};
    }

    const float aboveButtons = m + l.button.y + l.gap;
    plan.hint = {kBottom, {0.0f, aboveButtons + l.hint.y * 0.5f}, l.hint};
    // With the merge button up an arrow points down at it: beside the hint where the row is
    // wide enough, else between the two, with the hint raised above it.
    const float mergeX = plan.buttons[3].offset.x;
    const bool beside = mergeX - l.toMerge.x * 0.5f - l.gap >= l.hint.x * 0.5f;
    const float hintY = plan.hint.offset.y + (beside ? 0.0f : l.toMerge.y + l.gap);
    plan.hintOnMerge = {kBottom, {0.0f, hintY}, l.hint};
    const float arrowY = aboveButtons + l.toMerge.y * 0.5f;
    plan.toMerge = {kCentre, {mergeX, arrowY - hintY}, l.toMerge, 180.0f};
}

void PlanLandscape(HudPlan& plan, bool mergeShown, const HudLayoutConfig& l, float gearBelow) {
    const float m = l.margin;
    // The left column: title, bar and money at the top (below the settings gear in the
    // corner), the hint at the bottom.
    const float column = std::max({l.title.x, l.bar.x, l.money.x, l.hint.x});
    const float x = m + column * 0.5f;
    StackTop(plan, l, kTopLeft, x, std::max(m, gearBelow > 0.0f ? gearBelow + l.gap : 0.0f));
    plan.sound = {kTopRight, {-(m + l.sound.x * 0.5f), -(m + l.sound.y * 0.5f)}, l.sound};

    // The buttons two by two in the bottom right corner: income and speed above, merge and
    // add slapper below; without the merge button, add slapper stands alone in the middle.
    const auto cell = [&](int col, int row) {
        return Vector2{
            -(m + l.button.x * 0.5f + static_cast<float>(1 - col) * (l.button.x + l.gap)),
            m + l.button.y * 0.5f + static_cast<float>(1 - row) * (l.button.y + l.gap)};
    };
    plan.buttons[0] = {kBottomRight, cell(0, 0), l.button};
    plan.buttons[1] = {kBottomRight, cell(1, 0), l.button};
    plan.buttons[3] = {kBottomRight, cell(0, 1), l.button};
    plan.buttons[2] = {kBottomRight, cell(1, 1), l.button};
    if (!mergeShown) {
        plan.buttons[2].offset.x = (cell(0, 1).x + cell(1, 1).x) * 0.5f;
    }

    plan.hint = {kBottomLeft, {x, m + l.hint.y * 0.5f}, l.hint};
    plan.hintOnMerge = plan.hint;
    // The arrow points right at the merge button from beside the grid.
    const Vector2 mergeAt = plan.buttons[3].Centre(plan.canvas);
    const Vector2 arrowAt{mergeAt.x - (l.button.x + l.toMerge.x) * 0.5f - l.gap, mergeAt.y};
    plan.toMerge = {kCentre, arrowAt - plan.hintOnMerge.Centre(plan.canvas), l.toMerge, -90.0f};
}

}  // namespace

HudPlan HudArrangement::Plan(int32_t width, int32_t height, bool mergeShown,
                             const HudLayoutConfig& layout, float gearCorner) {
    HudPlan plan;
    plan.landscape = width > height;
    plan.reference = plan.landscape ? Vector2{Canvas::kReferenceSize.y, Canvas::kReferenceSize.x}
                                    : Canvas::kReferenceSize;
    const Vector2 screen{static_cast<float>(std::max(width, 1)),
                         static_cast<float>(std::max(height, 1))};
    plan.canvas =
        screen / Canvas::ScaleFor(plan.reference, std::max(width, 1), std::max(height, 1));
    if (plan.landscape) {
        // The gear's canvas stays upright: its corner in this canvas's units.
        const float gearScale =
            Canvas::ScaleFor(Canvas::kReferenceSize, std::max(width, 1), std::max(height, 1)) /
            Canvas::ScaleFor(plan.reference, std::max(width, 1), std::max(height, 1));
        PlanLandscape(plan, mergeShown, layout, gearCorner * gearScale);
    } else {
        PlanPortrait(plan, mergeShown, layout);
    }
    plan.card = {kCentre, {0.0f, 0.0f}, layout.card};
    if (plan.landscape) {
        const float across = std::min(layout.notice.x, plan.canvas.x - 2.0f * layout.margin);
        plan.notice = {kTop, {0.0f, -(layout.margin + layout.notice.y * 0.5f)},
                       {across, layout.notice.y}};
    } else {
        const HudPlace& money = plan.money;
        const float top = -money.offset.y + money.size.y * 0.5f + layout.gap;
        plan.notice = {kTop, {0.0f, -(top + layout.notice.y * 0.5f)}, layout.notice};
    }
    return plan;
}

void HudArrangement::OnActivate() {
    if (Canvas* c = canvas.Get()) {
        c->onScreenChanged.Subscribe(this, &HudArrangement::OnScreenChanged);
        mergeShown_ = MergeShown();
        c->Refit();
    }
}

void HudArrangement::OnDeactivate() {
    if (Canvas* c = canvas.Get()) {
        c->onScreenChanged.Unsubscribe(this, &HudArrangement::OnScreenChanged);
    }
}

void HudArrangement::OnFrame(float) {
    const bool shown = MergeShown();
    if (shown != mergeShown_ && width_ > 0) {
        mergeShown_ = shown;
        Apply(Plan(width_, height_, mergeShown_, layout, gearCorner));
    }
}

bool HudArrangement::MergeShown() const {
    const CanvasGroup* group = mergeGroup.Get();
    return group != nullptr && group->Alpha() == 1.0f;
}

void HudArrangement::OnScreenChanged(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    const HudPlan plan = Plan(width, height, mergeShown_, layout, gearCorner);
    if (Canvas* c = canvas.Get()) {
        c->SetReferenceSize(plan.reference);
    }
    Apply(plan);
}

void HudArrangement::Apply(const HudPlan& plan) {
    const auto place = [](const Ref<SceneObject>& target, const HudPlace& at) {
        SceneObject* object = target.Get();
        auto* rect =
            object != nullptr ? dynamic_cast<RectTransform*>(&object->GetTransform()) : nullptr;
        if (rect == nullptr) {
            return;
        }
        rect->SetAnchorMin(at.anchor);
        rect->SetAnchorMax(at.anchor);
        rect->SetSizeDelta(at.size);
        rect->SetAnchoredPosition(at.offset);
        rect->SetLocalRotation(math::Euler({0.0f, 0.0f, at.angle}));
    };
    place(title, plan.title);
    place(bar, plan.bar);
    place(money, plan.money);
    place(sound, plan.sound);
    for (size_t i = 0; i < buttons.size(); ++i) {
        place(buttons[i], plan.buttons[i]);
    }
    place(hint, plan.hint);
    place(hintOnMerge, plan.hintOnMerge);
    place(toMerge, plan.toMerge);
    place(card, plan.card);
    place(notice, plan.notice);
}
