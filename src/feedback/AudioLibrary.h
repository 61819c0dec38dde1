#pragma once

#include <vector>

#include "platform/scene/SceneSingleton.h"
#include "platform/scene/Template.h"

/// The slap sounds: one picked by how chaotic the rotor is, heard only with the switch on.
class AudioLibrary : public SceneLocalSingleton<AudioLibrary> {
  public:
    /// Authored, in order: each template holds an AudioSource that plays as soon as it is
    /// cloned. Entry k becomes possible once the chaos level passes k.
    std::vector<Template> audios;

    /// Nothing below chaos 2 or with the sound switch at 0 (any other stored value plays);
    /// otherwise one of the first ceil(chaosLevel) entries, at random, for its clip's length.
    void PlaySlapSound(float chaosLevel);
};
