/*
 * Flattens the canvases into one list in drawing order and answers from that list what a tap hits.
 * CollectUi walks each canvas's transforms depth first and carries the combined canvas group state
 * downwards; TopmostAt reads the result from the back, and ButtonFor climbs from the element found
 * to a button. The elements hold plain pointers into the scene, so a list must not be used after
 * its objects are gone.
 */
#include "platform/ui/UiLayout.h"

#include <optional>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {

struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks = true;
};

// The state is passed by value: a group affects its own object and what lies below it, not its
// siblings.
void Walk(Transform& t, GroupState state, std::vector<UiElement>& out) {
    SceneObject& object = t.Object();
    if (!object.ActiveInScene()) {
        // An inactive object hides its whole subtree, so the children are not visited either.
        return;
    }
    if (auto* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. The two flags can only turn off on
        // the way down.
        state.alpha *= group->Alpha();
        state.interactable = state.interactable && group->Interactable();
        state.blocks = state.blocks && group->BlocksInput();
    }
    auto* rect = dynamic_cast<RectTransform*>(&t);
    if (rect != nullptr) {
        std::optional<std::array<Vector2, 4>> corners;  // worked out for the first graphic
        // Every graphic of the object, in the order they were added (a picture, then its label).
        for (const auto& component : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic == nullptr || !graphic->IsActiveAndEnabled()) {
                continue;
            }
            // Graphics on one object share its rectangle, so the corners are transformed once, and
            // not at all for an object without active graphics.
            if (!corners) {
                const Vector2 min = rect->RectMin();
                const Vector2 max = min + rect->Size();
                const auto at = [&](float x, float y) {
                    return Vector2(rect->TransformPoint({x, y, 0.0f}));
                };
                corners = {at(min.x, min.y), at(max.x, min.y), at(max.x, max.y), at(min.x, max.y)};
            }
            // Being interactable plays no part in taking input: an element in a disabled but
            // blocking group still stops the tap from reaching what lies behind it.
            out.push_back({graphic, rect, *corners, state.alpha, state.interactable,
                           graphic->RaycastTarget() && state.blocks});
        }
    }
    for (Transform* child : t.Children()) {
        Walk(*child, state, out);
    }
}

}  // namespace

void CollectUi(Engine& engine, std::vector<UiElement>& out) {
    out.clear();
    for (Canvas* canvas : UiSystem::Of(engine).CanvasesInDrawingOrder()) {
        Walk(canvas->GetTransform(), GroupState{}, out);
    }
}

const UiElement* TopmostAt(const std::vector<UiElement>& elements, Vector2 screenPoint) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (it->takesInput && it->rect->Contains(screenPoint)) {
            return &*it;
        }
    }
    return nullptr;
}

Button* ButtonFor(const UiElement& element) {
    for (Transform* t = &element.graphic->GetTransform(); t != nullptr; t = t->Parent()) {
        // A disabled button is passed over, and the search goes on above it.
        if (auto* button = t->Object().GetComponent<Button>();
            button != nullptr && button->IsActiveAndEnabled()) {
            return button;
        }
        // Checked after the button, so one on the canvas object itself still counts, but nothing
        // beyond the nearest canvas does.
        if (t->Object().GetComponent<Canvas>() != nullptr) {
            break;
        }
    }
    return nullptr;
}
