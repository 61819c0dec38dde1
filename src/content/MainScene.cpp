#include "content/MainScene.h"

#include <memory>

#include "content/HudLayout.h"
#include "content/StageLayout.h"
#include "core/HeadType.h"
#include "core/TemplateLibrary.h"
#include "economy/CurrencyManager.h"
#include "economy/MoneyIndicator.h"
#include "economy/UpgradeMarket.h"
#include "levels/HeadSpecs.h"
#include "levels/LevelManager.h"
#include "platform/scene/Engine.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/RectTransform.h"

namespace {

void ConfigureMarket(UpgradeMarket& market, const EconomyConfig& e) {
    market.startIncomeRate = e.startIncomeRate;
    market.incomeRateChangeRate = e.incomeRateChangeRate;
    market.startRotationSpeed = e.startRotationSpeed;
    market.rotationSpeedChangeRate = e.rotationSpeedChangeRate;
    for (int32_t cost : e.incomeRateLevels) {
        market.incomeRateLevels.push_back({cost});
    }
    for (int32_t cost : e.speedLevels) {
        market.speedLevels.push_back({cost});
    }
    for (int32_t cost : e.slapperLevels) {
        market.slapperLevels.push_back({cost});
    }
    for (int32_t cost : e.mergeLevels) {
        market.mergeLevels.push_back({cost});
    }
    market.incomeRateCostChangeRate = e.incomeRateCostChangeRate;
    market.rotationSpeedCostChangeRate = e.rotationSpeedCostChangeRate;
    market.addSlapperCostChangeRate = e.addSlapperCostChangeRate;
    market.mergeSlapperCostChangeRate = e.mergeSlapperCostChangeRate;
    market.incomeRateBaseCost = e.incomeRateBaseCost;
    market.rotationSpeedBaseCost = e.rotationSpeedBaseCost;
    market.addSlapperBaseCost = e.addSlapperBaseCost;
    market.mergeBaseCost = e.mergeBaseCost;
}

void ConfigureLevels(LevelManager& manager, HeadSpecs& specs, const GameConfig& config) {
    manager.startHP = config.levels.startHP;
    manager.hpChangeRate = config.levels.hpChangeRate;
    for (const LevelConfig& authored : config.levels.levels) {
        Level level;
        level.totalHP = authored.totalHP;
        level.slotCount = authored.slotCount;
        level.headTypes = authored.headTypes;
        manager.levels.push_back(std::move(level));
    }
    int32_t* maxima[] = {&specs.headTypeAMaxHp, &specs.headTypeBMaxHp, &specs.headTypeCMaxHp,
                         &specs.headTypeDMaxHp, &specs.headTypeEMaxHp, &specs.headTypeFMaxHp,
                         &specs.headTypeGMaxHp, &specs.headTypeHMaxHp, &specs.headTypeIMaxHp,
                         &specs.headTypeJMaxHp, &specs.headTypeKMaxHp};
    for (size_t k = 0; k < config.heads.kinds.size(); ++k) {
        *maxima[k] = config.heads.kinds[k].maxHp;
    }
}

}  // namespace

void BuildMainScene(Scene& scene, const GameConfig& config) {
    // As an authored scene would be: every object and value in place before the first
    // creation step runs.
    scene.HoldLifecycle();

    const StageLayout stage = BuildStage(scene, config);
    const HudLayout hud = BuildHud(scene, config.hud);

    SceneObject& services = scene.CreateObject("Services");
    services.AddComponent<CurrencyManager>();
    ConfigureLevels(services.AddComponent<LevelManager>(), services.AddComponent<HeadSpecs>(),
                    config);
    services.AddComponent<TemplateLibrary>();

    SceneObject& panel = scene.CreateObject("Power Ups");
    ConfigureMarket(panel.AddComponent<UpgradeMarket>(), config.economy);

    hud.moneyCounter->Object().AddComponent<MoneyIndicator>().moneyText = hud.moneyText;

    scene.CreateObject("Event Router").AddComponent<EventRouter>();
    (void)stage;

    scene.ReleaseLifecycle();
}

void RegisterMainScene(Engine& engine, const GameConfig& config) {
    auto shared = std::make_shared<const GameConfig>(config);
    engine.RegisterScene(kMainSceneName,
                         [shared](Scene& scene) { BuildMainScene(scene, *shared); });
}
