/*
 * Starts the sound, then blocks further starts until the delayed CoolDown call, even without a
 * source.
 */
#include "feedback/Audio.h"

#include "platform/audio/AudioSource.h"

void Audio::Play() {
    if (!available) {
        return;
    }
    if (AudioSource* source = audioSource.Get()) {
        source->Play();
    }
    available = false;
    InvokeAfter("CoolDown", coolDownDuration, &Audio::CoolDown);
}
