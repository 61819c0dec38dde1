#pragma once

#include <cstdint>
#include <string>

#include "platform/math/MathTypes.h"

class Scene;
class SceneObject;
class Text;
class TextShadow;

/// The look of a shadow behind a label.
struct TextShadowLook {
    Color color;
    float offset = 0.0f;  ///< reference units down and to the right
};

/// A label of `size` centred `at` reference units from its parent's centre, with a shadow
/// drawn beneath it: an object `name` holding the shadow and then the face, whose text label is
/// returned (set its string, colour and alpha; the shadow follows). Neither catches taps.
Text& AddShadowedText(Scene& scene, const char* name, SceneObject& parent, Vector2 at, Vector2 size,
                      const std::string& text, int32_t fontSize, Color color,
                      const TextShadowLook& shadow);

/// The same label with its shadow, for whoever recolours both later.
struct ShadowedLabel {
    Text& face;
    TextShadow& shadow;
};
ShadowedLabel AddShadowedLabel(Scene& scene, const char* name, SceneObject& parent, Vector2 at,
                               Vector2 size, const std::string& text, int32_t fontSize,
                               Color color, const TextShadowLook& shadow);
