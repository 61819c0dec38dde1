#pragma once

#include <cstdint>

#include "platform/ui/Graphic.h"

/// The built-in pictures an image can show.
enum class Sprite : int32_t {
    None = 0,  ///< a plain filled rectangle
    RoundedRect,
    Circle,
    Arrow,
    SpeakerOn,
    SpeakerOff,
    Hand,
    Gear,  ///< the settings
};

/// A picture in the UI, optionally filled only part of the way from the left.
class Image : public Graphic {
  public:
    Sprite GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = sprite; }
    /// Fraction shown, from the left; always within 0..1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

  private:
    Sprite sprite_ = Sprite::None;
    float fillAmount_ = 1.0f;
};
