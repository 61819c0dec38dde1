#include "content/TuningApply.h"

#include <algorithm>
#include <array>

#include "content/SlapperTemplates.h"
#include "core/PlayerDataManager.h"
#include "core/TemplateLibrary.h"
#include "economy/CurrencyManager.h"
#include "economy/PowerUpManager.h"
#include "economy/UpgradeMarket.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "slappers/GameCenter.h"
#include "slappers/Slapper.h"

namespace {

// Everything else builds the level: heads, slappers and their meshes, the ring, the camera's
// fit (made once a level), the HUD and the sounds made for it.
constexpr std::array<std::string_view, 7> kAtOnce = {
    "economy.",          "scene.sky",        "scene.cameraPosition", "scene.cameraPitch",
    "scene.lightAngles", "scene.lightColor", "scene.ambient"};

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
    if (TemplateLibrary* library = scene.FindComponentOfType<TemplateLibrary>()) {
        // New slappers hit as hard and pay as well as the new numbers say, and keep the
        // level's shapes until the next level.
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
    for (Camera* camera : scene.FindComponentsOfType<Camera>()) {
        if (camera->Object().Tag() == "MainCamera") {
            camera->SetBackgroundColor(config.scene.sky);
            camera->Object().GetTransform().SetPosition(config.scene.cameraPosition);
            camera->Object().GetTransform().SetEulerAngles({config.scene.cameraPitch, 0.0f, 0.0f});
        }
    }
    for (Light* light : scene.FindComponentsOfType<Light>()) {
        light->Object().GetTransform().SetEulerAngles(config.scene.lightAngles);
        light->SetColor(config.scene.lightColor);
        light->SetAmbient(config.scene.ambient);
    }
}
