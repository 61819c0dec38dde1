#pragma once

#include "content/GameConfig.h"

class AudioLibrary;
class TemplateLibrary;

/// Puts the three floating messages and the merge effect into the library.
void AddEffectTemplates(TemplateLibrary& library, const GameConfig& config);

/// Fills the slap-sound list, softest first, with templates whose copies play at once.
void AddSlapSounds(AudioLibrary& audioLibrary, const SoundConfig& sound);
