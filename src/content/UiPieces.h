#pragma once

#include <string>

#include "platform/math/MathTypes.h"
#include "platform/ui/Image.h"

class RectTransform;
class Scene;
class SceneObject;

/// The small steps every screen of the scene is built from: an element of a size at a place,
/// an element that covers its parent, an image on it.
namespace UiPieces {

RectTransform& RectOf(SceneObject& object);
/// An element of `size` centred `at` reference units from its parent's centre.
SceneObject& Element(Scene& scene, const std::string& name, SceneObject& parent, Vector2 at,
                     Vector2 size);
/// An element that covers its parent, less `inset` on every side.
SceneObject& Cover(Scene& scene, const std::string& name, SceneObject& parent, float inset = 0.0f);
Image& AddImage(SceneObject& object, Color color, Sprite sprite = Sprite::None);

}  // namespace UiPieces
