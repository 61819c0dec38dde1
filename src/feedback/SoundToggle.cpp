#include "feedback/SoundToggle.h"

#include "core/PlayerDataManager.h"

void SoundToggle::SetVisuals() {
    const PlayerData* record = PlayerDataManager::PlayerData();
    Image* picture = image.Get();
    if (picture == nullptr) {
        return;
    }
    picture->SetSprite(record != nullptr && record->soundOn == 1 ? onSprite : offSprite);
}

void SoundToggle::OnClick() {
    if (PlayerData* record = PlayerDataManager::PlayerData()) {
        // Only the record in memory changes; it reaches the store with the next save.
        record->soundOn = record->soundOn == 1 ? 0 : 1;
    }
    SetVisuals();
}
