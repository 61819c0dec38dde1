#include "content/TuningApply.h"

#include <algorithm>
#include <array>

#include "content/ClickSound.h"
#include "content/EffectTemplates.h"
#include "content/HudPalette.h"
#include "content/SlapperTemplates.h"
#include "content/SoundSynth.h"
#include "core/PlayerDataManager.h"
#include "core/TemplateLibrary.h"
#include "economy/CurrencyManager.h"
#include "economy/PowerUpManager.h"
#include "economy/UpgradeMarket.h"
#include "feedback/Audio.h"
#include "feedback/AudioLibrary.h"
#include "feedback/HudNotice.h"
#include "levels/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleBurst.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "slappers/GameCenter.h"
#include "slappers/Slapper.h"

namespace {

// Everything else builds the level: heads, slappers and their meshes, the ring, the camera's
// fit (made once a level), the HUD's layout and the menu.
constexpr std::array<std::string_view, 20> kAtOnce = {
    "economy.",          "scene.sky",       "scene.cameraPosition", "scene.cameraPitch",
    "scene.lightAngles", "scene.lightColor", "scene.ambient",       "hud.textShadow",
    "hud.text",          "hud.buttonColor", "hud.buttonDisabled",   "hud.progressBack",
    "hud.progressFill",  "hud.panelColor",  "hud.accent",           "hud.noticeBack",
    "hud.noticeText",    "hud.noticeSeconds", "effects.",           "sound."};

/// New slappers hit as hard and pay as well as the new numbers say, and keep the level's
/// shapes until the next level.
void ApplySlapperPowers(Scene& scene, const GameConfig& config, const GameConfig& built) {
    if (TemplateLibrary* library = scene.FindComponentOfType<TemplateLibrary>()) {
        GameConfig slappers = built;
        for (size_t i = 0; i < slappers.slappers.types.size(); ++i) {
            slappers.slappers.types[i].power = config.slappers.types[i].power;
            slappers.slappers.types[i].currencyMultiplier =
                config.slappers.types[i].currencyMultiplier;
        }
        AddSlapperTemplates(*library, slappers);
    }
    for (Slapper* slapper : scene.FindComponentsOfType<Slapper>()) {
        const auto type = static_cast<size_t>(slapper->GetSlapperType());
        if (type < config.slappers.types.size()) {
            slapper->power = config.slappers.types[type].power;
            slapper->currencyMultiplier = config.slappers.types[type].currencyMultiplier;
        }
    }
}

void ApplyEconomy(Scene& scene, const GameConfig& config) {
    if (UpgradeMarket* market = scene.FindComponentOfType<UpgradeMarket>()) {
        ConfigureMarket(*market, config.economy);
        market->Init();
    }
    PowerUpManager* panel = scene.FindComponentOfType<PowerUpManager>();
    ::PlayerData* player = PlayerDataManager::PlayerData();
    if (panel != nullptr && panel->upgradeMarket && panel->gameCenter &&
        CurrencyManager::Instance() != nullptr && player != nullptr) {
        panel->maxSlapperCount = config.economy.maxSlapperCount;
        UpgradeMarket& market = *panel->upgradeMarket;
        // Before the first speed purchase the rotor turns at its own starting speed.
        if (market.speedLevel > 0) {
            panel->gameCenter->UpdateRotationSpeed(market.GetRotationSpeed());
        }
        panel->Init();  // the income rate and every button's price and level
        panel->CheckForMergability();
        panel->UpdateInteractions(player->Money());
    }
}

void ApplySceneLook(Scene& scene, const SceneLookConfig& look) {
    for (Camera* camera : scene.FindComponentsOfType<Camera>()) {
        if (camera->Object().Tag() == "MainCamera") {
            camera->SetBackgroundColor(look.sky);
            camera->Object().GetTransform().SetPosition(look.cameraPosition);
            camera->Object().GetTransform().SetEulerAngles({look.cameraPitch, 0.0f, 0.0f});
        }
    }
    for (Light* light : scene.FindComponentsOfType<Light>()) {
        light->Object().GetTransform().SetEulerAngles(look.lightAngles);
        light->SetColor(look.lightColor);
        light->SetAmbient(look.ambient);
    }
}

/// The HUD repainted, the floating messages and the merge sparks made anew from here on, the
/// confetti ready with its new settings, and the sounds made again from their numbers.
void ApplyLooksAndSounds(Scene& scene, const GameConfig& config) {
    if (HudPalette* palette = scene.FindComponentOfType<HudPalette>()) {
        palette->SetLook(config.hud);
    }
    if (HudNotice* notice = scene.FindComponentOfType<HudNotice>()) {
        notice->duration = config.hud.noticeSeconds;
    }
    if (TemplateLibrary* library = scene.FindComponentOfType<TemplateLibrary>()) {
        AddEffectTemplates(*library, config);
    }
    if (GameManager* game = scene.FindComponentOfType<GameManager>(); game && game->confetti) {
        if (ParticleBurst* confetti = game->confetti->GetComponent<ParticleBurst>()) {
            confetti->SetSettings(ConfettiBurst(config.effects));
        }
    }
    if (AudioLibrary* slaps = scene.FindComponentOfType<AudioLibrary>()) {
        AddSlapSounds(*slaps, config.sound);
    }
    if (ClickSound* click = scene.FindComponentOfType<ClickSound>();
        click && click->audio && click->audio->audioSource) {
        click->audio->audioSource->SetClip(SoundSynth::Click(config.sound.clickVolume));
    }
}

}  // namespace

void ConfigureMarket(UpgradeMarket& market, const EconomyConfig& e) {
    static_cast<UpgradeMarketSettings&>(market) = static_cast<const UpgradeMarketSettings&>(e);
}

bool AppliedAtOnce(std::string_view path) {
    if (path.starts_with("slappers.") &&
        (path.ends_with(".power") || path.ends_with(".currencyMultiplier"))) {
        return true;
    }
    return std::any_of(kAtOnce.begin(), kAtOnce.end(), [&](std::string_view prefix) {
        return prefix.ends_with('.') ? path.starts_with(prefix) : path == prefix;
    });
}

void ApplyTuningNow(Scene& scene, const GameConfig& config, const GameConfig& built) {
    ApplySlapperPowers(scene, config, built);
    ApplyEconomy(scene, config);
    ApplySceneLook(scene, config.scene);
    ApplyLooksAndSounds(scene, config);
}
