#include "content/ShadowedText.h"

#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextShadow.h"

namespace {

SceneObject& Cover(Scene& scene, const char* name, SceneObject& parent, Vector2 shift) {
    SceneObject& object = scene.CreateObjectWith<RectTransform>(name, &parent.GetTransform());
    auto& rect = static_cast<RectTransform&>(object.GetTransform());
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition(shift);
    return object;
}

Text& AddLabel(SceneObject& object, const std::string& text, int32_t fontSize, Color color) {
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

Text& AddShadowedText(Scene& scene, const char* name, SceneObject& parent, Vector2 at, Vector2 size,
                      const std::string& text, int32_t fontSize, Color color,
                      const TextShadowLook& shadow) {
    return AddShadowedLabel(scene, name, parent, at, size, text, fontSize, color, shadow).face;
}

ShadowedLabel AddShadowedLabel(Scene& scene, const char* name, SceneObject& parent, Vector2 at,
                               Vector2 size, const std::string& text, int32_t fontSize,
                               Color color, const TextShadowLook& shadow) {
    SceneObject& holder = scene.CreateObjectWith<RectTransform>(name, &parent.GetTransform());
    auto& rect = static_cast<RectTransform&>(holder.GetTransform());
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    // The shadow first: siblings draw in order, so the face lies on top of it.
    SceneObject& behind = Cover(scene, "shadow", holder, {shadow.offset, -shadow.offset});
    AddLabel(behind, text, fontSize, shadow.color);
    Text& face = AddLabel(Cover(scene, "face", holder, {0.0f, 0.0f}), text, fontSize, color);
    TextShadow& follow = behind.AddComponent<TextShadow>();
    follow.source = &face;
    follow.color = shadow.color;
    return {face, follow};
}
