#include <gtest/gtest.h>

#include "economy/CurrencyManager.h"
#include "economy/PanelFixture.h"
#include "slappers/Clicker.h"

namespace {

constexpr float kDt = 0.125f;

class TapBoost : public PanelFixture {
  protected:
    TapBoost() {
        StartLevel(0.0f);  // one hand on the rotor, merge button hidden
        SceneObject& object = scene().CreateObject("TapControl");
        clicker = &object.AddComponent<Clicker>();
        clicker->gameCenter = rotor;
        clicker->mergeButton = merge;
        hintOnMerge = &scene().CreateObject("SpeedUpMessageOnMerge");
        hint = &scene().CreateObject("SpeedUpMessage");
        hintOnMerge->SetActive(false);
        hint->SetActive(false);
        clicker->speedUpMessageOnMerge = hintOnMerge;
        clicker->speedUpMessage = hint;
    }

    bool TrailsOn(size_t index) const {
        for (const Ref<TrailRenderer>& trail : rotor->Slappers()[index]->trails) {
            if (!trail->Enabled()) {
                return false;
            }
        }
        return true;
    }

    /// Steps `frames` frames and returns the rotor's multiplier after each.
    std::vector<float> Multipliers(int frames, float dt = kDt) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            Step(1, dt);
            seen.push_back(rotor->speedMultiplier);
        }
        return seen;
    }

    Clicker* clicker = nullptr;
    SceneObject* hintOnMerge = nullptr;
    SceneObject* hint = nullptr;
};

TEST_F(TapBoost, OneTapDoublesAtOnceHoldsHalfASecondThenFallsByOnePerSecondToExactlyOne) {
    clicker->OnClick();
    EXPECT_EQ(rotor->speedMultiplier, 2.0f);
    EXPECT_TRUE(TrailsOn(0));
    EXPECT_EQ(haptics->pulses, 1);
    std::vector<bool> trails;
    std::vector<float> seen;
    for (int i = 0; i < 15; ++i) {
        Step(1, kDt);
        seen.push_back(rotor->speedMultiplier);
        trails.push_back(TrailsOn(0));
    }
    EXPECT_EQ(seen, (std::vector<float>{2, 2, 2, 2, 2, 1.875f, 1.75f, 1.625f, 1.5f, 1.375f, 1.25f,
                                        1.125f, 1, 1, 1}));
    // The boost ends on the first frame that finds half a second gone since the tap.
    EXPECT_EQ(trails, (std::vector<bool>{true, true, true, true, false, false, false, false, false,
                                         false, false, false, false, false, false}));
    EXPECT_FALSE(clicker->tapping);
}

TEST_F(TapBoost, TapsCloserThanHalfASecondKeepTheBoostWithoutABreak) {
    for (int tap = 0; tap < 5; ++tap) {
        clicker->OnClick();
        for (float f : Multipliers(3)) {  // 0.375 s between taps
            EXPECT_EQ(f, 2.0f);
        }
        EXPECT_TRUE(TrailsOn(0));
    }
    EXPECT_EQ(haptics->pulses, 5);
}

TEST_F(TapBoost, TrailsGoOnOnlyAtABoostsFirstTapSoAHandBoughtDuringItHasNone) {
    clicker->OnClick();
    Step(1, kDt);
    CurrencyManager::Instance()->AddDirectMoney(5.0f);
    manager->OnAddSlapperButtonClick();
    ASSERT_EQ(rotor->Slappers().size(), 2u);
    clicker->OnClick();  // a tap during the boost leaves the new hand's trails off
    EXPECT_TRUE(TrailsOn(0));
    EXPECT_FALSE(TrailsOn(1));
}

TEST_F(TapBoost, AFrameLongerThanTheRemainingDecaySetsTheMultiplierStraightToOne) {
    clicker->OnClick();
    Multipliers(6);  // boost over, first step of the decay done
    EXPECT_EQ(rotor->speedMultiplier, 1.875f);
    EXPECT_EQ(Multipliers(1, 3.0f), (std::vector<float>{1.0f}));
}

TEST_F(TapBoost, FiveSecondsWithoutATapShowTheHintThatFollowsTheMergeButton) {
    // From the level's start: no tap yet.
    Step(40, kDt);  // 5 s of frames, the last one finds 4.875 s
    EXPECT_FALSE(hint->ActiveSelf());
    Step(1, kDt);
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_FALSE(hintOnMerge->ActiveSelf());
    EXPECT_TRUE(clicker->warning);

    merge->Show();  // the variant swaps with the merge button, both ways
    EXPECT_TRUE(hintOnMerge->ActiveSelf());
    EXPECT_FALSE(hint->ActiveSelf());
    merge->Hide();
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_FALSE(hintOnMerge->ActiveSelf());

    clicker->OnClick();  // a tap hides both at once
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_FALSE(hintOnMerge->ActiveSelf());
    merge->Show();  // the callback left in its slot does nothing now
    merge->Hide();
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_FALSE(hintOnMerge->ActiveSelf());
}

TEST_F(TapBoost, TheHintTakesTheMergeVariantOnlyWhenTheButtonIsFullyShown) {
    merge->Show();
    merge->canvasGroup->SetAlpha(0.99f);
    clicker->Warn();
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_FALSE(hintOnMerge->ActiveSelf());
    merge->canvasGroup->SetAlpha(1.0f);
    clicker->Warn();
    EXPECT_TRUE(hintOnMerge->ActiveSelf());
    EXPECT_FALSE(hint->ActiveSelf());

    clicker->StopWarning();
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_FALSE(hintOnMerge->ActiveSelf());
    EXPECT_FALSE(clicker->warning);
}

TEST_F(TapBoost, TheHintComesBackFiveSecondsAfterTheLastTap) {
    clicker->OnClick();
    Step(40, kDt);
    EXPECT_FALSE(hint->ActiveSelf());
    Step(1, kDt);
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_EQ(rotor->speedMultiplier, 1.0f);
}

}  // namespace
