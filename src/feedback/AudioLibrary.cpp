#include "feedback/AudioLibrary.h"

#include <algorithm>
#include <cmath>

#include "core/PlayerDataManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

void AudioLibrary::PlaySlapSound(float chaosLevel) {
    if (chaosLevel < 2.0f) {
        return;
    }
    const PlayerData* record = PlayerDataManager::PlayerData();
    if (record == nullptr || record->soundOn == 0) {
        return;
    }
    const auto c = static_cast<int32_t>(std::ceil(chaosLevel));
    const int32_t n = std::min(c, static_cast<int32_t>(audios.size()));
    if (n <= 0) {
        return;  // no sounds authored: nothing to pick
    }
    // The sound switch decides whether this draw happens at all, so it must not come from the
    // gameplay stream: a seed plays the same game with sound on and off.
    const int32_t index = GetEngine().GetCosmeticRandom().Range(0, n);
    SceneObject* clone = audios[static_cast<size_t>(index)].Instantiate(GetScene());
    if (clone == nullptr) {
        return;
    }
    const AudioSource* source = clone->GetComponentInChildren<AudioSource>(true);
    const float length =
        source != nullptr && source->Clip() != nullptr ? source->Clip()->Length() : 0.0f;
    GetScene().Destroy(*clone, length);
}
