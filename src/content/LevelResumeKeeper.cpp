#include "content/LevelResumeKeeper.h"

#include "core/LevelResume.h"
#include "core/PlayerDataManager.h"
#include "economy/PowerUpManager.h"
#include "economy/UpgradeMarket.h"
#include "feedback/HeadExplodeMoneyMessage.h"
#include "heads/Head.h"
#include "levels/GameLevel.h"
#include "levels/GameManager.h"
#include "levels/LevelOperator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "slappers/GameCenter.h"
#include "slappers/Slapper.h"

void LevelResumeKeeper::OnActivate() {
    PlayerDataManager::onSave.Subscribe(this, &LevelResumeKeeper::OnSave);
}

void LevelResumeKeeper::OnDeactivate() {
    PlayerDataManager::onSave.Unsubscribe(this, &LevelResumeKeeper::OnSave);
    // The level is going (a reload or the end of the game): its bursts land in the player
    // record as they are destroyed, so the saved record must not pay them again.
    LevelResume::SettlePayouts();
}

void LevelResumeKeeper::OnSave() {
    // Each head takes at least four characters of the record: a level past what the record may
    // hold is not written out only to be refused (it would cost a copy of every queue).
    const GameLevel* level = gameLevel.Get();
    const GameManager* manager = gameManager.Get();
    if (level != nullptr && manager != nullptr && !manager->levelCompleted &&
        level->HeadsLeft() > LevelResume::maxTextSize / 4) {
        LevelResume::Drop();
        if (!warnedTooLarge) {
            warnedTooLarge = true;
            GetEngine().GetLog().Warning("this level holds " + std::to_string(level->HeadsLeft()) +
                                         " heads, too many to save for resuming: a restart "
                                         "starts it afresh");
        }
        return;
    }
    if (std::optional<ResumeRecord> record = Capture()) {
        if (record->inPlay || record->payout > 0.0f) {
            LevelResume::Write(*record);
        } else {
            LevelResume::Drop();
        }
    }
}

std::optional<ResumeRecord> LevelResumeKeeper::Capture() const {
    const GameLevel* level = gameLevel.Get();
    const GameManager* manager = gameManager.Get();
    const UpgradeMarket* market = upgradeMarket.Get();
    const GameCenter* rotor = gameCenter.Get();
    // Before the level's first frame the record taken at its start still stands as it was.
    if (level == nullptr || manager == nullptr || market == nullptr || rotor == nullptr ||
        level->slots.empty() || (rotor->Slappers().empty() && !rotor->merging)) {
        return std::nullopt;
    }
    const PlayerData& player = *PlayerDataManager::PlayerData();
    ResumeRecord record;
    record.level = player.levelNumber;
    record.digest = LevelResume::tuningDigest;
    for (const HeadExplodeMoneyMessage* message :
         GetScene().FindComponentsOfType<HeadExplodeMoneyMessage>()) {
        if (!message->callbackIsMade) {
            record.payout += message->moneyAmount;
        }
    }
    if (manager->levelCompleted) {
        // The level number has moved on: the payouts land at the next level's start.
        record.inPlay = false;
        return record;
    }
    record.incomeRateLevel = market->incomeRateLevel;
    record.speedLevel = market->speedLevel;
    record.slapperLevel = market->slapperLevel;
    record.mergeLevel = market->mergeLevel;
    record.createdHp = levelOperator ? levelOperator->createdHp : 0;
    record.totalProgress = manager->totalProgress;
    for (const Ref<Slapper>& slapper : rotor->Slappers()) {
        if (const Slapper* s = slapper.Get()) {
            record.ring.push_back(s->GetSlapperType());
        }
    }
    // A merge in flight comes back finished: its result where it is going.
    if (rotor->merging && powerUpManager) {
        const auto at = static_cast<size_t>(std::max(0, powerUpManager->mergeIndex));
        record.ring.insert(record.ring.begin() + static_cast<std::ptrdiff_t>(
                                                     std::min(at, record.ring.size())),
                           powerUpManager->newType);
    }
    for (const Ref<HeadSlot>& slotRef : level->slots) {
        ResumeSlot slot;
        if (const HeadSlot* s = slotRef.Get()) {
            for (const Ref<Head>& held : s->heads) {
                if (const Head* head = held.Get()) {
                    if (slot.heads.empty()) {
                        slot.servedStartHp = head->startHp;
                    }
                    slot.heads.push_back(QueuedHead{head->headType, head->hp});
                }
            }
            for (const QueuedHead& waiting : s->WaitingRecords()) {
                slot.heads.push_back(waiting);
            }
        }
        record.slots.push_back(std::move(slot));
    }
    return record;
}
