#pragma once

#include "content/GameConfig.h"
#include "platform/render/ParticleBurst.h"

class AudioLibrary;
class TemplateLibrary;

/// The confetti thrown when a level is complete; it stays, ready to be thrown again.
ParticleBurstSettings ConfettiBurst(const EffectsConfig& effects);
/// The sparks of a merge; they end with their object.
ParticleBurstSettings MergeSparks(const EffectsConfig& effects);

/// Puts the three floating messages and the merge effect into the library.
void AddEffectTemplates(TemplateLibrary& library, const GameConfig& config);

/// Fills the slap-sound list (emptied first), softest first, with templates whose copies play at once.
void AddSlapSounds(AudioLibrary& audioLibrary, const SoundConfig& sound);
