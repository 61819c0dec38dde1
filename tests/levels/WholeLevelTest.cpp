#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/CurrencyManager.h"
#include "economy/PowerUpManager.h"
#include "economy/UpgradeMarket.h"
#include "heads/HeadRecipe.h"
#include "levels/LevelFixture.h"
#include "levels/LevelManager.h"
#include "levels/LevelNumberIndicator.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Text.h"
#include "slappers/GameCenter.h"
#include "slappers/Slapper.h"
#include "slappers/SlapperCreator.h"
#include "slappers/SlapperRecipe.h"
#include "support/ScratchFolder.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Used both for the hand's reach and for the slot circle, so that the hand meets the heads; the
// two must change together.
constexpr float kSlotRadius = 3.0f;

/// Notes the scene time of every explosion.
struct ExplosionClock {
    // The engine pointer has to be set before the first explosion is heard.
    void Heard() { times.push_back(engine->Clock().time); }
    Engine* engine = nullptr;
    std::vector<double> times;
};

/// The hand of the slapper recipe, reaching out to the slots and strong enough to end a small
/// level in a few passes.
Template HandTemplate() {
    SlapperRecipeSettings settings;
    settings.power = 30;
    settings.reach = kSlotRadius;
    return SlapperRecipe::MakeTemplate("Hand", SlapperType::Hand, SlapperKind::Hand, settings);
}

/// The scene "Main" of a small authored level on the real physics world: two slots, kind A,
/// 100 hit points, and the power-up panel that puts one hand on the rotor.
class WholeLevel : public LevelFixture {
  protected:
    WholeLevel() {
        engine.SetAnalytics(std::make_unique<JsonLinesAnalytics>(analyticsFile, engine.GetLog()));
        clock.engine = &engine;
        buildMain = [this](Scene& s) {
            ++loads;
            BuildLevel(s);
            BuildPlay(s);
            HeadSlot::onHeadExplode.Unsubscribe(&clock, &ExplosionClock::Heard);
            HeadSlot::onHeadExplode.Subscribe(&clock, &ExplosionClock::Heard);
        };
        engine.LoadScene("Main");
    }

    void BuildPlay(Scene& s) {
        library->headTypeA = HeadRecipe::MakeTemplate("HeadA", HeadRecipeSettings{});
        library->hand = HandTemplate();
        Level level;
        level.totalHP = 100;
        level.slotCount = 2;
        level.headTypes = {HeadType::A};
        // The plan is listed twice because completing the first level moves the index to 1, which
        // would otherwise get a much larger generated level.
        LevelManager::Instance()->levels = {level, level};
        gameLevel->slotCircleRadius = kSlotRadius;
        slotParent->GetTransform().SetPosition(Vector3{0.0f});
        // Switched on only after the plan, the templates and the circle are set, because the
        // operator builds the level at its first frame.
        levelOperator->Object().SetActive(true);

        SceneObject& rotorObject = s.CreateObject("Rotor");
        rotor = &rotorObject.AddComponent<GameCenter>();
        rotor->slapperParent = &s.CreateObject("SlapperParent", &rotorObject.GetTransform());

        SceneObject& panelObject = s.CreateObject("PowerUpPanel");
        // The panel stays inactive while its components are wired, so they first become active
        // with all their references in place.
        panelObject.SetActive(false);
        market = &panelObject.AddComponent<UpgradeMarket>();
        market->incomeRateLevels = {{10}, {20}};
        market->incomeRateChangeRate = 0.5f;
        market->speedLevels = {{1000}};
        market->slapperLevels = {{1000}};
        market->mergeLevels = {{1000}};
        powerUps = &panelObject.AddComponent<PowerUpManager>();
        powerUps->gameCenter = rotor;
        powerUps->slapperCreator = &s.CreateObject("SlapperCreator").AddComponent<SlapperCreator>();
        powerUps->upgradeMarket = market;
        powerUps->incomeRateButton = &Button("Income");
        powerUps->rotationSpeedButton = &Button("Speed");
        powerUps->addSlapperButton = &Button("AddSlapper");
        powerUps->mergeButton = &Button("Merge");
        panelObject.SetActive(true);

        SceneObject& label = UiElement("LevelNumber", {0.0f, 900.0f}, {400.0f, 80.0f});
        levelText = &label.AddComponent<Text>();
        label.AddComponent<LevelNumberIndicator>().levelNumberText = levelText;
    }

    // Makes a complete power-up button with its own click target, cost text and greyed-out child,
    // since PowerUpButton refers to each of them.
    PowerUpButton& Button(const std::string& name) {
        SceneObject& object = scene().CreateObject(name);
        auto& button = object.AddComponent<PowerUpButton>();
        // Inside this class the plain name means the helper function, so the UI type needs the
        // leading colons.
        button.button = &object.AddComponent<::Button>();
        button.canvasGroup = &object.AddComponent<CanvasGroup>();
        button.costText = &object.AddComponent<Text>();
        button.uninteractable = &scene().CreateObject(name + "Grey", &object.GetTransform());
        return button;
    }

    // Reads the file from the start on each call, one event per line in the order written. A file
    // that cannot be opened gives an empty list.
    std::vector<std::string> AnalyticsLines() const {
        std::ifstream in(analyticsFile);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    ScratchFolder scratch{"ws-level"};
    std::filesystem::path analyticsFile = scratch / "analytics.jsonl";
    ExplosionClock clock;
    int loads = 0;
    GameCenter* rotor = nullptr;
    UpgradeMarket* market = nullptr;
    PowerUpManager* powerUps = nullptr;
    Text* levelText = nullptr;
};

TEST_F(WholeLevel, APlayedLevelCompletesAndItsPanelLoadsTheNextOne) {
    // This is exactly the first entry of incomeRateLevels, enough for the one upgrade that the
    // test clicks.
    Record().money = 10.0f;
    // The first frame deals the heads and puts the starting hand on the rotor, so the checks below
    // need it.
    Step(1, kDt);
    ASSERT_EQ(rotor->Slappers().size(), 1u);
    EXPECT_EQ(levelText->GetText(), "LEVEL 1");
    powerUps->OnUpgradeIncomeButtonClick();  // carried over to the next level
    ASSERT_EQ(Record().incomeRateLevel, 1);
    const int32_t created = levelOperator->GetCreatedHp();
    EXPECT_GE(created, 100);

    // Play until the last head explodes (two minutes of game time at most).
    int frames = 0;
    while (!confetti->ActiveSelf() && frames < 60 * 120) {
        Step(1, kDt);
        ++frames;
    }
    ASSERT_TRUE(confetti->ActiveSelf()) << "the level did not complete";
    // A slap counts only the hit points a head had left, so the damage adds up to exactly the
    // amount created.
    EXPECT_EQ(manager->totalProgress, created);
    // A kind A head has at most 69 hit points, so a budget of 100 takes at least two heads.
    EXPECT_GE(clock.times.size(), 2u);
    const double lastExplosion = clock.times.back();
    EXPECT_EQ(Record().levelNumber, 1);
    EXPECT_EQ(levelText->GetText(), "LEVEL 1");
    const std::vector<std::string> lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("event":"level_started","level":"1")"), std::string::npos);
    EXPECT_NE(lines[1].find(R"("event":"level_finished","completed":true,"score":0,"level":"1")"),
              std::string::npos);

    // Tap the panel every frame: the first tap that counts comes 1.5 s after the explosion.
    double loadedAt = 0.0;
    for (int i = 0; i < 60 * 3 && loads == 1; ++i) {
        // The tap is queued before the step, so the same frame handles it. The loop ends in the
        // frame that loads the scene.
        TapPanel();
        Step(1, kDt);
        loadedAt = engine.Clock().time;
    }
    ASSERT_EQ(loads, 2) << "the panel never loaded the next level";
    // The 1.5 seconds are one second until the panel opens plus half a second in which it ignores
    // taps. The tiny margin absorbs rounding, and the three frames allow for delays that end
    // between two frames.
    EXPECT_GE(loadedAt, lastExplosion + 1.5 - 1e-9);
    EXPECT_LT(loadedAt, lastExplosion + 1.5 + 3 * kDt);

    // The next level: its own plan, one hand on the rotor again, the income level kept.
    Step(1, kDt);
    EXPECT_EQ(rotor->Slappers().size(), 1u);
    EXPECT_EQ(market->incomeRateLevel, 1);
    // One income level adds the change rate of 0.5 to a base of 1, and the new scene must work
    // this out again from the saved level.
    EXPECT_EQ(CurrencyManager::Instance()->incomeRate, 1.5f);
    EXPECT_EQ(levelText->GetText(), "LEVEL 2");
    EXPECT_EQ(manager->totalProgress, 0);
    const std::vector<std::string> next = AnalyticsLines();
    // Both levels write to the same file, so the start of the second follows the two lines of the
    // first.
    ASSERT_EQ(next.size(), 3u);
    EXPECT_NE(next[2].find(R"("event":"level_started","level":"2")"), std::string::npos);
}

}  // namespace
