#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

/// The on-screen sound switch: flips the player record's soundOn and shows its picture.
class SoundToggle : public Component {
  public:
    Ref<Image> image;  ///< authored: the button's image
    Sprite onSprite = Sprite::SpeakerOn;
    Sprite offSprite = Sprite::SpeakerOff;

    /// The on picture only when soundOn is exactly 1.
    void SetVisuals();
    /// Bound to the sound button: 1 becomes 0, anything else becomes 1.
    void OnClick();

  protected:
    void OnFirstFrame() override { SetVisuals(); }
};
