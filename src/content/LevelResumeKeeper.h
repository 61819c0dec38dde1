#pragma once

#include <optional>

#include "core/ResumeRecord.h"
#include "platform/scene/Component.h"

class GameCenter;
class GameLevel;
class GameManager;
class LevelOperator;
class PowerUpManager;
class UpgradeMarket;

/// Writes the level as it stands into the resume record at every save of the player record:
/// the upgrade levels, the ring (a merge in flight as its result), every slot's queue, the
/// progress and the payouts still flying. Once the level is complete only the payouts are
/// kept, for the next level's start.
class LevelResumeKeeper : public Component {
  public:
    /// The record of this moment; nothing before the level has been built.
    std::optional<ResumeRecord> Capture() const;

    Ref<GameLevel> gameLevel;
    Ref<LevelOperator> levelOperator;
    Ref<GameManager> gameManager;
    Ref<UpgradeMarket> upgradeMarket;
    Ref<GameCenter> gameCenter;
    Ref<PowerUpManager> powerUpManager;

  protected:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    void OnSave();

    bool warnedTooLarge = false;
};
