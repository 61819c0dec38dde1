/*
 * Plays the click if `soundOn` is 1; without a player record it stays silent.
 */
#include "content/ClickSound.h"

#include "core/PlayerDataManager.h"
#include "feedback/Audio.h"

void ClickSound::OnClick() {
    const PlayerData* record = PlayerDataManager::PlayerData();
    if (record != nullptr && record->soundOn == 1 && audio) {
        audio->Play();
    }
}
