#pragma once

#include <functional>

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;
class RectTransform;

/// The arrow that rises from an upgrade button when it is pressed.
class UpgradeMessage : public Component {
  public:
    Ref<Image> arrowImage;                            ///< set on the template
    static constexpr float animationDuration = 0.5f;  ///< s
    static constexpr float ascentAmount = 200.0f;     ///< UI units, whatever the screen

    /// A clone of the template under `parent` at `position` (screen pixels); it rises, fades and
    /// destroys itself.
    static void ShowMessage(Vector3 position, RectTransform* parent);
    /// `callback` runs when the fade ends.
    void Animate(std::function<void()> callback);
};
