#include "content/UiPieces.h"

#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

namespace UiPieces {

RectTransform& RectOf(SceneObject& object) {
    return static_cast<RectTransform&>(object.GetTransform());
}

SceneObject& Element(Scene& scene, const std::string& name, SceneObject& parent, Vector2 at,
                     Vector2 size) {
    SceneObject& object = scene.CreateObjectWith<RectTransform>(name, &parent.GetTransform());
    RectTransform& rect = RectOf(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object;
}

SceneObject& Cover(Scene& scene, const std::string& name, SceneObject& parent, float inset) {
    SceneObject& object = scene.CreateObjectWith<RectTransform>(name, &parent.GetTransform());
    RectTransform& rect = RectOf(object);
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({-2.0f * inset, -2.0f * inset});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return object;
}

Image& AddImage(SceneObject& object, Color color, Sprite sprite) {
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetSprite(sprite);
    return image;
}

}  // namespace UiPieces
