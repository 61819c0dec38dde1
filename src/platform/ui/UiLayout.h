#pragma once

#include <array>
#include <vector>

#include "platform/math/MathTypes.h"

class Button;
class Engine;
class Graphic;
class RectTransform;

/// One drawable UI element as it stands this frame: its rectangle's corners in screen pixels
/// (lower left, lower right, upper right, upper left) and what the canvas groups above it say.
struct UiElement {
    Graphic* graphic;
    const RectTransform* rect;
    std::array<Vector2, 4> corners;
    float alpha;        ///< the canvas groups' alphas multiplied
    bool interactable;  ///< every canvas group above allows it
    bool takesInput;    ///< a raycast target under groups that all block input
};

/// Every active graphic of every canvas, in drawing order (lower sort order first; within a
/// canvas, parents before children, siblings in order). Later elements cover earlier ones.
void CollectUi(Engine& engine, std::vector<UiElement>& out);

/// The topmost element under a screen point that takes input, or nullptr.
const UiElement* TopmostAt(const std::vector<UiElement>& elements, Vector2 screenPoint);

/// The button a tap on this element would press: on its object or the nearest above it.
Button* ButtonFor(const UiElement& element);
