#pragma once

#include "core/LevelNumberData.h"
#include "core/PlayerDataManager.h"
#include "economy/CurrencyManager.h"
#include "platform/store/PreferenceStore.h"
#include "support/EngineFixture.h"

/// An engine with an empty scene "Main" and the game's static state reset, so that each case
/// starts as a fresh install would.
class GameFixture : public EngineFixture {
  protected:
    GameFixture() {
        LevelNumberData::levelNumber.reset();
        CurrencyManager::onMoneyUpdated.Clear();
        engine.RegisterScene("Main", [this](Scene& s) {
            if (buildMain) {
                buildMain(s);
            }
        });
    }
    ~GameFixture() override { CurrencyManager::onMoneyUpdated.Clear(); }

    PlayerData& Record() { return *PlayerDataManager::PlayerData(); }
    PreferenceStore& Store() { return engine.Store(); }

    std::function<void(Scene&)> buildMain;
};
