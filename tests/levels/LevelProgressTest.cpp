#include <gtest/gtest.h>

#include "levels/LevelFixture.h"
#include "levels/LevelNumberIndicator.h"
#include "platform/ui/Text.h"

namespace {

class LevelProgress : public LevelFixture {
  protected:
    LevelProgress() {
        engine.RegisterScene("Main", [this](Scene&) { ++loads; });
    }
    int loads = 0;
};

TEST_F(LevelProgress, TheRateIsDamageOverTheHitPointsCreated) {
    levelOperator->createdHp = 1000;
    bar->Object().SetActive(false);  // an inactive bar shows each rate at once
    Head& head = MakeHead(1000);
    head.GetSlapped(30);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.03f);
    head.GetSlapped(45);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.075f);
    EXPECT_EQ(manager->totalProgress, 75);
    head.GetSlapped(5000);  // deals only the 925 left
    EXPECT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_FALSE(bar->smoothFillRoutine.Running());
}

TEST_F(LevelProgress, TheBarEasesBehindTheTargetAndNeverLandsOnIt) {
    Step(1, 0.25f);
    bar->UpdateBar(1.0f);
    EXPECT_EQ(fill->FillAmount(), 0.0f);  // the first step closes none of the gap
    EXPECT_TRUE(bar->smoothFillRoutine.Running());
    const std::vector<float> expected{0.25f, 0.625f, 0.90625f, 0.90625f, 0.90625f};
    std::vector<float> seen;
    for (size_t i = 0; i < expected.size(); ++i) {
        Step(1, 0.25f);
        seen.push_back(fill->FillAmount());
    }
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(bar->smoothFillRoutine.Running());
}

TEST_F(LevelProgress, EachUpdateRestartsTheEasingSoQuickHitsTrail) {
    Step(1, 0.25f);
    bar->UpdateBar(0.5f);
    Step(2, 0.25f);
    const float before = fill->FillAmount();
    EXPECT_EQ(before, 0.125f + (0.5f - 0.125f) * 0.5f);
    bar->UpdateBar(1.0f);
    EXPECT_EQ(fill->FillAmount(), before);  // restarted at a share of 0
    Step(1, 0.25f);
    EXPECT_EQ(fill->FillAmount(), before + (1.0f - before) * 0.25f);
}

TEST_F(LevelProgress, ALongFrameEndsTheEasingAfterItsFirstStep) {
    Step(1, 1.0f);
    bar->UpdateBar(0.8f);
    Step(3, 0.25f);
    EXPECT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_FALSE(bar->smoothFillRoutine.Running());
}

TEST_F(LevelProgress, OnlyTheBarsOwnSwitchDecidesOnTheInstantFill) {
    bar->Object().SetActive(false);
    bar->UpdateBar(0.4f);
    EXPECT_EQ(fill->FillAmount(), 0.4f);
    EXPECT_FALSE(bar->smoothFillRoutine.Running());

    // Switched on under a hidden canvas, the bar tries to ease, which the engine refuses.
    bar->Object().SetActive(true);
    canvasObject->SetActive(false);
    bar->UpdateBar(0.9f);
    EXPECT_EQ(fill->FillAmount(), 0.4f);
    EXPECT_FALSE(bar->smoothFillRoutine.Running());
}

TEST_F(LevelProgress, CompletionCountsTheLevelShowsConfettiAndOpensThePanelLater) {
    Record().levelNumber = 4;
    SceneObject& label = UiElement("LevelNumber", {0.0f, 900.0f}, {400.0f, 80.0f});
    Text& text = label.AddComponent<Text>();
    label.AddComponent<LevelNumberIndicator>().levelNumberText = &text;
    Step(1, 0.25f);
    EXPECT_EQ(text.GetText(), "LEVEL 5");

    manager->LevelComplete();
    ASSERT_EQ(analytics->calls.size(), 1u);
    const RecordingAnalytics::Call& finished = analytics->calls[0];
    EXPECT_EQ(finished.kind, RecordingAnalytics::Call::Kind::Finished);
    EXPECT_TRUE(finished.completed);
    EXPECT_EQ(finished.score, 0);
    EXPECT_EQ(finished.level, "5");  // the level just completed, counted from 1
    EXPECT_EQ(Record().levelNumber, 5);
    EXPECT_TRUE(confetti->ActiveSelf());
    EXPECT_FALSE(panel->Object().ActiveSelf());
    Step(3, 0.25f);
    EXPECT_FALSE(panel->Object().ActiveSelf());
    Step(1, 0.25f);
    EXPECT_TRUE(panel->Object().ActiveSelf());
    EXPECT_EQ(text.GetText(), "LEVEL 5");  // not updated until the scene reloads
}

TEST_F(LevelProgress, ThePanelIgnoresTapsForHalfASecondThenLoadsTheNextLevel) {
    const float dt = 1.0f / 64.0f;
    manager->LevelComplete();
    // A tap in every frame from the completion on. The panel opens after a second (frame 64)
    // and is locked from then on, the tap of the frame right after it opens included; half a
    // second after its first frame (frame 65) it answers.
    int frames = 0;
    int openedAt = 0;
    while (loads == 0 && frames < 200) {
        TapPanel();
        Step(1, dt);
        ++frames;
        if (openedAt == 0 && panel->Object().ActiveSelf()) {
            openedAt = frames;
        }
    }
    EXPECT_EQ(openedAt, 64);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(frames, 98);
    EXPECT_GE(engine.Clock().time, 1.5);
}

TEST_F(LevelProgress, TheLevelTextNamesTheLevelCountedFromOne) {
    for (int32_t index : {0, 2, 9}) {
        Record().levelNumber = index;
        SceneObject& label = UiElement("LevelNumber", {0.0f, 900.0f}, {400.0f, 80.0f});
        Text& text = label.AddComponent<Text>();
        label.AddComponent<LevelNumberIndicator>().levelNumberText = &text;
        Step();
        EXPECT_EQ(text.GetText(), "LEVEL " + std::to_string(index + 1));
    }
}

}  // namespace
