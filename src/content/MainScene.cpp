#include "content/MainScene.h"

#include <memory>

#include "content/ClickSound.h"
#include "content/EffectTemplates.h"
#include "content/HeadTemplates.h"
#include "content/HudArrangement.h"
#include "content/HudKeys.h"
#include "content/HudLayout.h"
#include "content/LevelResumeKeeper.h"
#include "content/MenuLayout.h"
#include "content/SlapperTemplates.h"
#include "content/SoundSynth.h"
#include "content/StageLayout.h"
#include "content/TuningApply.h"
#include "core/HeadType.h"
#include "core/LevelResume.h"
#include "core/TemplateLibrary.h"
#include "economy/CurrencyManager.h"
#include "economy/MoneyIndicator.h"
#include "economy/PowerUpButton.h"
#include "economy/PowerUpButtonCheck.h"
#include "economy/PowerUpManager.h"
#include "economy/UpgradeMarket.h"
#include "feedback/Audio.h"
#include "feedback/AudioLibrary.h"
#include "feedback/CameraFOV.h"
#include "feedback/EventRouterGuard.h"
#include "feedback/HudNotice.h"
#include "feedback/MessageCreator.h"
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

// Splits the level data between two components: the level list and hit-point growth go to the
// manager, each head kind's top hit points to `ranges`.
void ConfigureLevels(LevelManager& manager, HeadSpecs& ranges, const GameConfig& config) {
    manager.startHP = config.levels.startHP;
    manager.hpChangeRate = config.levels.hpChangeRate;
    // Zeros and empty head lists are copied as they stand, since they mark the gaps that are to be
    // filled later. Replacing them here would make them look authored.
    for (const LevelConfig& authored : config.levels.levels) {
        Level level;
        level.totalHP = authored.totalHP;
        level.slotCount = authored.slotCount;
        level.headTypes = authored.headTypes;
        // The level is not used again, so moving it spares a second copy of its head list.
        manager.levels.push_back(std::move(level));
    }
    // Listed in the order of the config's kinds, A to K, because the loop below pairs them by
    // index. The two must stay in step.
    int32_t* maxima[] = {&ranges.headTypeAMaxHp, &ranges.headTypeBMaxHp, &ranges.headTypeCMaxHp,
                         &ranges.headTypeDMaxHp, &ranges.headTypeEMaxHp, &ranges.headTypeFMaxHp,
                         &ranges.headTypeGMaxHp, &ranges.headTypeHMaxHp, &ranges.headTypeIMaxHp,
                         &ranges.headTypeJMaxHp, &ranges.headTypeKMaxHp};
    for (size_t k = 0; k < config.heads.kinds.size(); ++k) {
        *maxima[k] = config.heads.kinds[k].maxHp;
    }
}

/// The scene's services, with their authored values: money, the level plan, the head kinds'
/// ranges, the templates, the slap sounds, the floating messages.
SceneObject& BuildServices(Scene& scene, const GameConfig& config, const HudLayout& hud) {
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
    return services;
}

/// The click every button sounds.
ClickSound& BuildClick(Scene& scene, const GameConfig& config) {
    SceneObject& clickObject = scene.CreateObject("Click Sound");
    auto& clickSource =
        clickObject.AddComponent<AudioSource>(SoundSynth::Click(config.sound.clickVolume));
    Audio& clickAudio = clickObject.AddComponent<Audio>();
    clickAudio.audioSource = &clickSource;
    ClickSound& click = clickObject.AddComponent<ClickSound>();
    click.audio = &clickAudio;
    return click;
}

/// The panel that buys for the rotor.
PowerUpManager& BuildPanel(Scene& scene, const GameConfig& config, GameCenter& rotor) {
    SceneObject& panelObject = scene.CreateObject("Power Ups");
    UpgradeMarket& market = panelObject.AddComponent<UpgradeMarket>();
    ConfigureMarket(market, config.economy);
    PowerUpManager& panel = panelObject.AddComponent<PowerUpManager>();
    panel.gameCenter = &rotor;
    panel.slapperCreator = &panelObject.AddComponent<SlapperCreator>();
    panel.upgradeMarket = &market;
    panel.maxSlapperCount = config.economy.maxSlapperCount;
    return panel;
}

/// The HUD's four buttons, each sounding the click and buying through the panel.
void WireUpgradeButtons(const HudLayout& hud, PowerUpManager& panel, ClickSound& click) {
    Ref<PowerUpButton>* slots[] = {&panel.incomeRateButton, &panel.rotationSpeedButton,
                                   &panel.addSlapperButton, &panel.mergeButton};
    void (PowerUpManager::*purchases[])() = {
        &PowerUpManager::OnUpgradeIncomeButtonClick, &PowerUpManager::OnUpgradeSpeedButtonClick,
        &PowerUpManager::OnAddSlapperButtonClick, &PowerUpManager::OnMergeButtonClick};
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
}

/// The level: slots on a circle around the rotor, heads dealt to them, progress and the end,
/// and the resume of a level left in the middle.
void BuildLevel(Scene& scene, const GameConfig& config, const StageLayout& stage,
                const HudLayout& hud, SceneObject& services, GameCenter& rotor,
                PowerUpManager& panel, ClickSound& click) {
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

    // The level as it was at the last save, when there is one for this level and tuning file.
    LevelResume::tuningDigest = config.digest;
    services.AddComponent<LevelResume>();
    LevelResumeKeeper& keeper = levelObject.AddComponent<LevelResumeKeeper>();
    keeper.gameLevel = &level;
    keeper.levelOperator = &levelOperator;
    keeper.gameManager = &game;
    keeper.upgradeMarket = panel.upgradeMarket;
    keeper.gameCenter = &rotor;
    keeper.powerUpManager = &panel;
}

/// The HUD's own controls and messages: the notice, the sound switch, the tap control, the
/// keys and the settings menu.
void BuildControls(Scene& scene, const GameConfig& config, const HudLayout& hud, GameCenter& rotor,
                   PowerUpManager& panel, ClickSound& click) {
    HudNotice& notice = hud.canvas->AddComponent<HudNotice>();
    notice.strip = hud.noticeStrip;
    notice.text = hud.noticeText;
    notice.duration = config.hud.noticeSeconds;
    hud.canvas->AddComponent<SaveNotice>().notice = &notice;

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
    SceneObject& services = BuildServices(scene, config, hud);

    CameraFOV& fit = stage.camera->Object().AddComponent<CameraFOV>();
    fit.cam = stage.camera;
    fit.horizontalFOV = config.scene.horizontalFOV;
    fit.minVerticalFOV = config.scene.minVerticalFOV;

    GameCenter& rotor = stage.rotor->AddComponent<GameCenter>();
    rotor.slapperParent = &stage.slapperParent->Object();
    PowerUpManager& panel = BuildPanel(scene, config, rotor);
    ClickSound& click = BuildClick(scene, config);
    WireUpgradeButtons(hud, panel, click);
    BuildLevel(scene, config, stage, hud, services, rotor, panel, click);
    BuildControls(scene, config, hud, rotor, panel, click);

    // The input router outlives the scene; the one each reload brings removes itself, and the
    // first keeps serving taps.
    SceneObject& routerObject = scene.CreateObject("Event Router");
    EventRouter& router = routerObject.AddComponent<EventRouter>();
    routerObject.AddComponent<EventRouterGuard>().eventSystem = &router;
    scene.KeepAcrossLoads(routerObject);

    scene.ReleaseLifecycle();
}

// The config is copied once into a shared constant that the builder owns, so the caller's object
// may go away after this call. Copies of the builder share that one config, and a reload starts
// from the same numbers as the first load.
void RegisterMainScene(Engine& engine, const GameConfig& config) {
    auto shared = std::make_shared<const GameConfig>(config);
    engine.RegisterScene(kMainSceneName,
                         [shared](Scene& scene) { BuildMainScene(scene, *shared); });
}
