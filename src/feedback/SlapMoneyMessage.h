#pragma once

#include <functional>

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Camera;
class Text;
class Transform;

/// The money text that rises from a slapped head and fades out.
class SlapMoneyMessage : public Component {
  public:
    Ref<Text> moneyText;  ///< set on the template
    /// Shared by all slap messages; looked up again once the camera it names is destroyed.
    inline static Ref<Camera> cam;
    static constexpr float animationDuration = 0.75f;  ///< s

    /// A clone of the template under `parent` at the screen point of `worldPosition`, showing
    /// `moneyAmount`; it rises, fades and destroys itself.
    static void ShowMessage(float moneyAmount, Vector3 worldPosition, Transform* parent);
    void Prepare(float moneyAmount);
    /// Rises by `ascendUnits` and moves by `forwardOffset` along +z, both in 1920ths of the
    /// screen height, while fading out; `callback` runs when the fade ends.
    void Animate(float ascendUnits, float forwardOffset, std::function<void()> callback);
};
