#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Audio;

/// The buttons' click: bound to every button, it plays the click only while the sound switch
/// is on, so a player who has switched sound off hears nothing at all.
class ClickSound : public Component {
  public:
    void OnClick();

    Ref<Audio> audio;  ///< the click, with its own short cooldown
};
