#include "core/LevelResume.h"

#include "core/PlayerDataManager.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"

void LevelResume::OnCreate() {
    SceneLocalSingleton<LevelResume>::OnCreate();
    if (Instance() == this) {
        Take();
    }
}

void LevelResume::Drop() {
    if (Engine* engine = Engine::Current()) {
        engine->Store().DeleteKey(resumeKey);
    }
}

void LevelResume::Write(const ResumeRecord& record) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return;
    }
    std::string text = record.ToText();
    if (text.size() > maxTextSize) {
        engine->Store().DeleteKey(resumeKey);
        engine->GetLog().Warning("level index " + std::to_string(record.level) + " holds " +
                                 std::to_string(record.HeadsLeft()) +
                                 " heads, too many to save for resuming: it starts afresh");
        return;
    }
    engine->Store().SetString(resumeKey, text);
}

void LevelResume::SettlePayouts() {
    Engine* engine = Engine::Current();
    if (engine == nullptr || !engine->Store().HasKey(resumeKey)) {
        return;
    }
    std::string error;
    std::optional<ResumeRecord> record =
        ResumeRecord::FromText(engine->Store().GetString(resumeKey), error);
    if (!record || record->payout == 0.0f) {
        return;  // a bad record is set aside by the next start
    }
    record->payout = 0.0f;
    if (record->inPlay) {
        engine->Store().SetString(resumeKey, record->ToText());
    } else {
        engine->Store().DeleteKey(resumeKey);
    }
}

void LevelResume::Take() {
    PreferenceStore& store = GetEngine().Store();
    if (!store.HasKey(resumeKey)) {
        return;
    }
    PlayerData& player = *PlayerDataManager::PlayerData();
    const std::string text = store.GetString(resumeKey);
    std::string error;
    std::optional<ResumeRecord> record = ResumeRecord::FromText(text, error);
    Log& log = GetEngine().GetLog();
    // Whatever is wrong with it, the record is not used again: the level starts afresh.
    const auto setAside = [&](const std::string& why) {
        log.Warning("the resume record was set aside (" + why + "); the level starts afresh");
        store.DeleteKey(resumeKey);
    };
    if (!record) {
        setAside("cannot be read: " + error);
        return;
    }
    if (record->level != player.levelNumber) {
        setAside("it belongs to level index " + std::to_string(record->level) +
                 ", not the saved " + std::to_string(player.levelNumber));
        return;
    }
    if (record->inPlay && record->incomeRateLevel != player.incomeRateLevel) {
        setAside("its income level " + std::to_string(record->incomeRateLevel) +
                 " is not the saved " + std::to_string(player.incomeRateLevel));
        return;
    }
    if (record->digest != tuningDigest) {
        setAside("it was made with another tuning file");
        return;
    }
    // The payouts that were flying at the save land now, once: the record that held them is
    // replaced at the next save by one without them.
    player.money = player.money + record->payout;
    record->payout = 0.0f;
    if (!record->inPlay) {
        store.DeleteKey(resumeKey);
        return;
    }
    store.SetString(resumeKey, record->ToText());
    record_ = std::move(record);
}
