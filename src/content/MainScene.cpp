#include "content/MainScene.h"

#include <memory>

#include "content/ClickSound.h"
#include "content/EffectTemplates.h"
#include "content/HeadTemplates.h"
#include "content/HudKeys.h"
#include "content/HudArrangement.h"
#include "content/HudLayout.h"
#include "content/MenuLayout.h"
#include "content/SlapperTemplates.h"
#include "content/SoundSynth.h"
#include "content/StageLayout.h"
#include "content/TuningApply.h"
#include "core/HeadType.h"
#include "core/TemplateLibrary.h"
#include "economy/CurrencyManager.h"
#include "economy/MoneyIndicator.h"
#include "economy/PowerUpButton.h"
#include "economy/PowerUpButtonCheck.h"
#include "core/LevelResume.h"
#include "economy/PowerUpManager.h"
#include "economy/UpgradeMarket.h"
#include "feedback/Audio.h"
#include "feedback/AudioLibrary.h"
#include "feedback/CameraFOV.h"
#include "feedback/EventRouterGuard.h"
#include "feedback/MessageCreator.h"
#include "feedback/HudNotice.h"
#include "feedback/SaveNotice.h"
#include "feedback/SoundToggle.h"
#include "levels/GameLevel.h"
#include "levels/GameManager.h"
#include "levels/HUDCanvas.h"
#include "levels/HeadSpecs.h"
#include "levels/LevelCompletePanel.h"
#include "levels/LevelCreator.h"
#include "levels/LevelManager.h"
#include "levels/LevelNumberIndicator.h"
#include "levels/LevelOperator.h"
#include "content/LevelResumeKeeper.h"
#include "levels/ProgressionBar.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/RectTransform.h"
#include "slappers/Clicker.h"
#include "slappers/GameCenter.h"
#include "slappers/SlapperCreator.h"

namespace {

void ConfigureLevels(LevelManager& manager, HeadSpecs& ranges, const GameConfig& config) {
    manager.startHP = config.levels.startHP;
    manager.hpChangeRate = config.levels.hpChangeRate;
    for (const LevelConfig& authored : config.levels.levels) {
        Level level;
        level.totalHP = authored.totalHP;
        level.slotCount = authored.slotCount;
        level.headTypes = authored.headTypes;
        manager.levels.push_back(std::move(level));
    }
    int32_t* maxima[] = {&ranges.headTypeAMaxHp, &ranges.headTypeBMaxHp, &ranges.headTypeCMaxHp,
                         &ranges.headTypeDMaxHp, &ranges.headTypeEMaxHp, &ranges.headTypeFMaxHp,
                         &ranges.headTypeGMaxHp, &ranges.headTypeHMaxHp, &ranges.headTypeIMaxHp,
                         &ranges.headTypeJMaxHp, &ranges.headTypeKMaxHp};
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
    // The settings gear stands in the top left corner; the landscape layout keeps clear of it.
    hud.canvas->GetComponent<HudArrangement>()->gearCorner =
        config.menu.gearInset + config.menu.gearSize * 0.5f;

    // Scene services, with their authored values.
    SceneObject& services = scene.CreateObject("Services");
    services.AddComponent<CurrencyManager>();
    ConfigureLevels(services.AddComponent<LevelManager>(), services.AddComponent<HeadSpecs>(),
                    config);
    TemplateLibrary& library = services.AddComponent<TemplateLibrary>();
    AddHeadTemplates(library, config);
    AddSlapperTemplates(library, config);
    AddEffectTemplates(library, config);
    AddSlapSounds(services.AddComponent<AudioLibrary>(), config.sound);
    MessageCreator& messages = services.AddComponent<MessageCreator>();
    messages.messagesPanel = &hud.messagesPanel->Object();
    messages.moneyIndicator = &hud.moneyCounter->Object();

    CameraFOV& fit = stage.camera->Object().AddComponent<CameraFOV>();
    fit.cam = stage.camera;
    fit.horizontalFOV = config.scene.horizontalFOV;
    fit.minVerticalFOV = config.scene.minVerticalFOV;

    // The rotor and the panel that buys for it.
    GameCenter& rotor = stage.rotor->AddComponent<GameCenter>();
    rotor.slapperParent = &stage.slapperParent->Object();
    SceneObject& panelObject = scene.CreateObject("Power Ups");
    UpgradeMarket& market = panelObject.AddComponent<UpgradeMarket>();
    ConfigureMarket(market, config.economy);
    PowerUpManager& panel = panelObject.AddComponent<PowerUpManager>();
    panel.gameCenter = &rotor;
    panel.slapperCreator = &panelObject.AddComponent<SlapperCreator>();
    panel.upgradeMarket = &market;
    panel.maxSlapperCount = config.economy.maxSlapperCount;
    Ref<PowerUpButton>* slots[] = {&panel.incomeRateButton, &panel.rotationSpeedButton,
                                   &panel.addSlapperButton, &panel.mergeButton};
    void (PowerUpManager::*purchases[])() = {
        &PowerUpManager::OnUpgradeIncomeButtonClick, &PowerUpManager::OnUpgradeSpeedButtonClick,
        &PowerUpManager::OnAddSlapperButtonClick, &PowerUpManager::OnMergeButtonClick};

    SceneObject& clickObject = scene.CreateObject("Click Sound");
    auto& clickSource =
        clickObject.AddComponent<AudioSource>(SoundSynth::Click(config.sound.clickVolume));
    Audio& clickAudio = clickObject.AddComponent<Audio>();
    clickAudio.audioSource = &clickSource;
    ClickSound& click = clickObject.AddComponent<ClickSound>();
    click.audio = &clickAudio;

    for (size_t i = 0; i < hud.upgrades.size(); ++i) {
        const UpgradeButtonLayout& parts = hud.upgrades[i];
        PowerUpButton& button = parts.root->AddComponent<PowerUpButton>();
        button.button = parts.button;
        button.levelText = parts.levelText;
        button.costText = parts.costText;
        button.canvasGroup = parts.canvasGroup;
        button.uninteractable = parts.uninteractable;
        // The panel greys, shows and hides its buttons without asking: a scene with a button
        // missing one of its parts is refused here, naming the button and the part.
        PowerUpButtonCheck::Require(button);
        parts.button->onClick.Subscribe(&click, &ClickSound::OnClick);
        parts.button->onClick.Subscribe(&button, &PowerUpButton::OnClick);
        parts.button->onClick.Subscribe(&panel, purchases[i]);
        *slots[i] = &button;
    }

    // The level: slots on a circle around the rotor, heads dealt to them, progress and the end.
    SceneObject& levelObject = scene.CreateObject("Level");
    GameLevel& level = levelObject.AddComponent<GameLevel>();
    level.headSlotParent = &stage.headSlotParent->Object();
    level.slotCircleRadius = config.levels.slotCircleRadius;
    LevelCreator& creator = levelObject.AddComponent<LevelCreator>();
    creator.gameLevel = &level;
    LevelOperator& levelOperator = levelObject.AddComponent<LevelOperator>();
    levelOperator.levelCreator = &creator;

    ProgressionBar& bar = hud.progressBar->AddComponent<ProgressionBar>();
    bar.fillImage = hud.progressFill;
    HUDCanvas& hudCanvas = hud.canvas->AddComponent<HUDCanvas>();
    hudCanvas.progressionBar = &bar;
    hud.levelText->Object().AddComponent<LevelNumberIndicator>().levelNumberText = hud.levelText;
    hud.moneyCounter->Object().AddComponent<MoneyIndicator>().moneyText = hud.moneyText;
    LevelCompletePanel& complete = hud.completePanel->AddComponent<LevelCompletePanel>();
    complete.cg = hud.completeGroup;
    hud.nextLevelButton->onClick.Subscribe(&click, &ClickSound::OnClick);
    hud.nextLevelButton->onClick.Subscribe(&complete, &LevelCompletePanel::OnClick);
    GameManager& game = services.AddComponent<GameManager>();
    game.levelOperator = &levelOperator;
    game.hud = &hudCanvas;
    game.levelCompletePanel = &complete;
    game.confetti = stage.confetti;

    HudNotice& notice = hud.canvas->AddComponent<HudNotice>();
    notice.strip = hud.noticeStrip;
    notice.text = hud.noticeText;
    notice.duration = config.hud.noticeSeconds;
    hud.canvas->AddComponent<SaveNotice>().notice = &notice;

    // The level as it was at the last save, when there is one for this level and tuning file.
    LevelResume::tuningDigest = config.digest;
    services.AddComponent<LevelResume>();
    LevelResumeKeeper& keeper = levelObject.AddComponent<LevelResumeKeeper>();
    keeper.gameLevel = &level;
    keeper.levelOperator = &levelOperator;
    keeper.gameManager = &game;
    keeper.upgradeMarket = &market;
    keeper.gameCenter = &rotor;
    keeper.powerUpManager = &panel;

    SoundToggle& sound = hud.soundButton->Object().AddComponent<SoundToggle>();
    sound.image = hud.soundImage;
    hud.soundButton->onClick.Subscribe(&sound, &SoundToggle::OnClick);

    Clicker& tap = hud.tapControl->Object().AddComponent<Clicker>();
    tap.gameCenter = &rotor;
    tap.mergeButton = panel.mergeButton;
    tap.speedUpMessage = hud.speedUpMessage;
    tap.speedUpMessageOnMerge = hud.speedUpMessageOnMerge;
    hud.tapControl->onClick.Subscribe(&tap, &Clicker::OnClick);
    AddHudKeys(hud);
    BuildMenu(scene, config.menu, sound, click);

    // The input router outlives the scene; the one each reload brings removes itself, and the
    // first keeps serving taps.
    SceneObject& routerObject = scene.CreateObject("Event Router");
    EventRouter& router = routerObject.AddComponent<EventRouter>();
    routerObject.AddComponent<EventRouterGuard>().eventSystem = &router;
    scene.KeepAcrossLoads(routerObject);

    scene.ReleaseLifecycle();
}

void RegisterMainScene(Engine& engine, const GameConfig& config) {
    auto shared = std::make_shared<const GameConfig>(config);
    engine.RegisterScene(kMainSceneName,
                         [shared](Scene& scene) { BuildMainScene(scene, *shared); });
}
