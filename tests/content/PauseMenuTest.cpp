// The pause, the keys and the settings panel in the real scene "Main", frame by frame.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "MainSceneFixture.h"
#include "content/MenuLayout.h"
#include "heads/Head.h"
#include "motion_tween/TweenPlayback.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "slappers/GameCenter.h"
#include "support/ScratchFolder.h"

namespace {

class PauseMenuTest : public MainSceneFixture {
  protected:
    /// A few seconds of play: the rotor turning, heads slapped, taps boosting it.
    void PlayAWhile() {
        Start();
        Record().money = 40.0f;
        for (int frame = 0; frame < 240; ++frame) {
            if (frame % 20 == 0) {
                TapAt({270.0f, 480.0f});
            }
            Step(1, kFrame);
        }
    }

    /// What the game's state comes to, to see that a pause leaves all of it alone.
    struct Snapshot {
        double time;
        uint64_t frames;
        float money;
        Quaternion rotor;
        float speedMultiplier;
        std::vector<int32_t> hp;
        std::vector<Vector3> bodies;
        size_t tweens;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() {
        Snapshot s{
            engine.Clock().time, engine.Clock().frameCount, Record().money, {}, 0.0f, {}, {}, 0};
        GameCenter* rotor = scene().FindComponentOfType<GameCenter>();
        s.rotor = rotor->GetTransform().Rotation();
        s.speedMultiplier = rotor->speedMultiplier;
        for (Head* head : scene().FindComponentsOfType<Head>()) {
            s.hp.push_back(head->hp);
        }
        for (RigidBody* body : scene().FindComponentsOfType<RigidBody>()) {
            s.bodies.push_back(body->GetTransform().Position());
        }
        s.tweens = MotionTween::TweenPlayback::Of(engine).RunningCount();
        return s;
    }

    SceneObject& Control(const std::string& name) {
        SceneObject* object = Named(name.c_str());
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    void Press(const std::string& name) {
        TapOn(Control(name));
        Step(1, kFrame);
    }
    void Key(Key key) {
        UiSystem::Of(engine).QueueKey(key);
        Step(1, kFrame);
    }
};

TEST_F(PauseMenuTest, APauseStopsTheGameFrameByFrameAndTheFirstFrameAfterIsAnOrdinaryOne) {
    PlayAWhile();
    ASSERT_GT(MotionTween::TweenPlayback::Of(engine).RunningCount(), 0u);
    engine.Pause(PauseCause::Away);
    EXPECT_TRUE(Control(MenuPlaces::kPauseScreen).ActiveInScene());
    const Snapshot paused = Take();
    for (int frame = 0; frame < 180; ++frame) {
        Step(1, kFrame);
        ASSERT_EQ(Take(), paused) << "frame " << frame << " of the pause";
    }
    engine.Resume();
    EXPECT_FALSE(Control(MenuPlaces::kPauseScreen).ActiveInScene());
    Step(1, kFrame);
    EXPECT_EQ(engine.Clock().frameCount, paused.frames + 1);
    EXPECT_DOUBLE_EQ(engine.Clock().time, paused.time + kFrame);
    Step(60, kFrame);
    EXPECT_NE(Take().rotor, paused.rotor);  // it runs on from where it stood
}

TEST_F(PauseMenuTest, AClickOnThePauseScreenResumesAndPressesNothingBeneath) {
    PlayAWhile();
    Step(120, kFrame);  // the boost has run out
    const int32_t pulses = haptics->pulses;
    engine.Pause(PauseCause::Away);
    TapAt({270.0f, 480.0f});  // where the tap control is
    Step(1, kFrame);
    EXPECT_FALSE(engine.Paused());
    EXPECT_EQ(haptics->pulses, pulses);
    EXPECT_FALSE(Control(MenuPlaces::kPauseScreen).ActiveInScene());
}

TEST_F(PauseMenuTest, KeysPressTheirControlsAsClicksWouldAndNothingWhenTheControlIsHidden) {
    Start();
    Step(30, kFrame);
    GameCenter& rotor = *scene().FindComponentOfType<GameCenter>();
    // Space taps, with its pulse.
    Key(Key::Space);
    EXPECT_EQ(haptics->pulses, 1);
    EXPECT_EQ(rotor.speedMultiplier, 2.0f);
    // Without money the buttons are grey: a press lands on the grey cover and buys nothing.
    Key(Key::Digit1);
    EXPECT_EQ(Upgrade("INCOME")->Object().GetComponent<PowerUpButton>()->levelText->GetText(),
              "Lvl 1");
    // The merge button is hidden: its key is not a tap on the screen behind it either.
    ASSERT_FALSE(Upgrade("MERGE")->IsButtonVisible());
    Key(Key::Digit4);
    EXPECT_EQ(haptics->pulses, 1);
    // With money, 1 and 3 buy.
    CurrencyManager::Instance()->AddMoney(1000.0f);
    Step(2, kFrame);
    const float before = Record().money;
    Key(Key::Digit1);
    EXPECT_EQ(Upgrade("INCOME")->levelText->GetText(), "Lvl 2");
    Key(Key::Digit3);
    EXPECT_EQ(rotor.slappers.size(), 2u);
    EXPECT_LT(Record().money, before);
    // M is the speaker.
    EXPECT_EQ(Record().soundOn, 0);
    Key(Key::M);
    EXPECT_EQ(Record().soundOn, 1);
    EXPECT_EQ(Named("speaker")->GetComponent<Image>()->GetSprite(), Sprite::SpeakerOn);
    // Return is NEXT LEVEL: with the panel closed it presses nothing at all.
    const int32_t level = Record().levelNumber;
    Key(Key::Return);
    EXPECT_EQ(Record().levelNumber, level);
    EXPECT_EQ(haptics->pulses, 1);
}

TEST_F(PauseMenuTest, TheGearOpensThePanelWhoseSwitchesAreThoseOfTheGame) {
    Start();
    Step(10, kFrame);
    Press(MenuPlaces::kGear);
    EXPECT_EQ(engine.GetPauseCause(), PauseCause::Menu);
    EXPECT_TRUE(Control(MenuPlaces::kPanel).ActiveInScene());
    const Snapshot paused = Take();
    // The sound row is the HUD's switch.
    Press(MenuPlaces::Row("SOUND"));
    EXPECT_EQ(Record().soundOn, 1);
    EXPECT_EQ(Named("speaker")->GetComponent<Image>()->GetSprite(), Sprite::SpeakerOn);
    SceneObject& soundRow = Control(MenuPlaces::Row("SOUND"));
    const auto texts = soundRow.GetComponentsInChildren<Text>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1]->GetText(), "ON");
    // Reduced motion changes the looks at once.
    EXPECT_FALSE(RenderRegistry::Of(engine).GetReducedMotion().on);
    Press(MenuPlaces::Row("REDUCED MOTION"));
    EXPECT_EQ(Record().reducedMotion, 1);
    EXPECT_TRUE(RenderRegistry::Of(engine).GetReducedMotion().on);
    EXPECT_EQ(RenderRegistry::Of(engine).GetReducedMotion().trailShare,
              config.menu.reducedTrailShare);
    EXPECT_EQ(Take(), paused);  // clicks on the panel move no game time
    // A press on the card between two rows does nothing.
    const Vector3 sound = Control(MenuPlaces::Row("SOUND")).GetTransform().Position();
    const Vector3 motion = Control(MenuPlaces::Row("REDUCED MOTION")).GetTransform().Position();
    TapAt({sound.x, (sound.y + motion.y) * 0.5f});
    Step(1, kFrame);
    EXPECT_EQ(engine.GetPauseCause(), PauseCause::Menu);
    EXPECT_EQ(Record().soundOn, 1);
    Press(MenuPlaces::Row("RESUME"));
    EXPECT_FALSE(engine.Paused());
    EXPECT_FALSE(Control(MenuPlaces::kPanel).ActiveInScene());
    // A press beside the card closes the panel and presses nothing beneath it.
    Press(MenuPlaces::kGear);
    TapAt({270.0f, 40.0f});
    Step(1, kFrame);
    EXPECT_FALSE(engine.Paused());
    EXPECT_EQ(haptics->pulses, 0);
    // The choice is saved beside the four keys and read back.
    engine.Pause(PauseCause::Away);
    EXPECT_EQ(Store().GetInt("reducedMotion"), 1);
    EXPECT_EQ(Store().GetInt("soundOn"), 1);
}

TEST_F(PauseMenuTest, TheQualityRowStepsThroughTheDrawingScalesAndStoresTheChoice) {
    Start();
    Press(MenuPlaces::kGear);
    SceneObject& row = Control(MenuPlaces::Row("QUALITY"));
    const auto texts = row.GetComponentsInChildren<Text>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1]->GetText(), "Auto");  // a fresh install draws at the automatic scale
    const std::pair<const char*, float> steps[] = {
        {"100 %", 1.0f}, {"75 %", 0.75f}, {"50 %", 0.5f}, {"Auto", RenderQuality::kAutomatic}};
    for (const auto& [label, scale] : steps) {
        Press(MenuPlaces::Row("QUALITY"));
        EXPECT_EQ(texts[1]->GetText(), label);
        EXPECT_EQ(RenderQuality::Get(Store()), scale) << label;
    }
    EXPECT_EQ(engine.GetPauseCause(), PauseCause::Menu);  // the row does not close the panel
}

TEST_F(PauseMenuTest, AnOlderSaveReadsTheNewSettingsAsTheirDefaults) {
    Store().SetInt("levelNumber", 2);
    Store().SetInt("soundOn", 1);
    Start();
    EXPECT_EQ(Record().reducedMotion, 0);
    EXPECT_FALSE(RenderRegistry::Of(engine).GetReducedMotion().on);
}

TEST_F(PauseMenuTest, QuitEndsTheGameAsClosingTheWindowDoes) {
    Start();
    Press(MenuPlaces::kGear);
    Press(MenuPlaces::Row("QUIT"));
    EXPECT_TRUE(engine.QuitRequested());
}

class ResetProgressTest : public PauseMenuTest {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(scratch.Path());
        engine.SetStore(std::make_unique<PreferenceStore>(engine.GetLog(), file));
    }
    std::vector<std::filesystem::path> Copies() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) {
            if (entry.path().filename().string().starts_with("preferences.txt.before-reset-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    const ScratchFolder scratch{"ws-reset"};
    const std::filesystem::path file = scratch / "preferences.txt";
};

TEST_F(ResetProgressTest, ResetKeepsACopyAndTheSettingsAndStartsTheFirstLevelAfresh) {
    Store().SetInt("levelNumber", 6);
    Store().SetFloat("money", 512.5f);
    Store().SetInt("incomeRateLevel", 4);
    Store().SetInt("soundOn", 1);
    Store().SetInt("reducedMotion", 1);
    ASSERT_TRUE(RenderQuality::Set(Store(), 0.5f));
    Store().SetString("resume", "anything a level keeps");
    ASSERT_TRUE(Store().Save());
    Start();
    Record().money = 600.0f;  // newer than the file: the copy holds this
    Press(MenuPlaces::kGear);
    Press(MenuPlaces::Row("RESET PROGRESS"));
    // Asked first; cancelling changes nothing.
    Press(MenuPlaces::kCancel);
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(Record().levelNumber, 6);
    Press(MenuPlaces::Row("RESET PROGRESS"));
    Press(MenuPlaces::kConfirm);

    const std::vector<std::filesystem::path> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    Log quiet;
    quiet.SetEchoLevel(LogLevel::Error);
    const PreferenceStore old(quiet, copies[0]);
    EXPECT_EQ(old.GetInt("levelNumber"), 6);
    EXPECT_EQ(old.GetFloat("money"), 600.0f);
    EXPECT_TRUE(old.HasKey("resume"));

    const PreferenceStore now(quiet, file);
    EXPECT_FALSE(now.HasKey("levelNumber"));
    EXPECT_FALSE(now.HasKey("money"));
    EXPECT_FALSE(now.HasKey("resume"));
    EXPECT_EQ(now.GetInt("soundOn"), 1);
    EXPECT_EQ(now.GetInt("reducedMotion"), 1);
    EXPECT_EQ(RenderQuality::Get(now), 0.5f);

    PlayerData fresh;
    fresh.soundOn = 1;
    fresh.reducedMotion = 1;
    EXPECT_EQ(Record(), fresh);
    EXPECT_FALSE(engine.Paused());
    Step(1, kFrame);
    EXPECT_EQ(Named("level number")->GetComponent<Text>()->GetText(), "LEVEL 1");
    EXPECT_EQ(Named("money")->GetComponent<Text>()->GetText(), "$0");
    EXPECT_EQ(scene().FindComponentOfType<GameCenter>()->slappers.size(), 1u);
}

}  // namespace
