// The scene "Main" as a player meets it: its start state, its templates, and a newcomer's play
// through the first levels on the game's own tuning file.
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "MainSceneFixture.h"
#include "core/TemplateLibrary.h"
#include "economy/CurrencyManager.h"
#include "economy/UpgradeMarket.h"
#include "heads/HPBar.h"
#include "heads/Head.h"
#include "heads/HeadColorPicker.h"
#include "heads/HeadTemplateCheck.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "slappers/GameCenter.h"
#include "slappers/Slapper.h"
#include "slappers/TopDownSlapper.h"

namespace {

class MainSceneTest : public MainSceneFixture {};

// Start runs one frame after loading, so this is the state a player first sees. Named also finds
// objects that are switched off, which is what lets the hidden panel and hints be checked at all.
TEST_F(MainSceneTest, StartsAFreshInstallInTheAuthoredState) {
    Start();
    EXPECT_FALSE(Named("level complete panel")->ActiveSelf());
    EXPECT_FALSE(Named("Confetti")->ActiveSelf());
    EXPECT_FALSE(Named("speed up hint")->ActiveSelf());
    EXPECT_FALSE(Named("speed up hint (merge)")->ActiveSelf());
    EXPECT_EQ(Named("level number")->GetComponent<Text>()->GetText(), "LEVEL 1");
    EXPECT_EQ(Named("money")->GetComponent<Text>()->GetText(), "$0");
    // Sound starts off on a fresh install.
    EXPECT_EQ(Named("speaker")->GetComponent<Image>()->GetSprite(), Sprite::SpeakerOff);
    EXPECT_FALSE(Upgrade("MERGE")->IsButtonVisible());
    EXPECT_TRUE(Upgrade("ADD HAND")->IsButtonVisible());
    EXPECT_EQ(Upgrade("INCOME")->levelText->GetText(), "Lvl 1");

    // One hand on the rotor, and the first level's heads served, their bars hidden until
    // their spin ends.
    GameCenter* rotor = scene().FindComponentOfType<GameCenter>();
    // The rotor and its count are asserted, not just expected, because the next lines go through
    // the pointer and the first element.
    ASSERT_NE(rotor, nullptr);
    ASSERT_EQ(rotor->Slappers().size(), 1u);
    EXPECT_EQ(rotor->Slappers()[0]->GetSlapperType(), SlapperType::Hand);
    const auto heads = scene().FindComponentsOfType<Head>();
    EXPECT_EQ(heads.size(), static_cast<size_t>(config.levels.levels[0].slotCount));
    for (Head* head : heads) {
        EXPECT_FALSE(head->hpBar->Object().ActiveSelf());
    }
    Step(90, kFrame);
    // The 90 frames are 1.5 seconds, enough for the spin to end. The heads are looked up anew
    // instead of reusing the list from before those frames.
    for (Head* head : scene().FindComponentsOfType<Head>()) {
        EXPECT_TRUE(head->hpBar->Object().ActiveSelf());
    }
    // Five seconds without a tap bring up the hint.
    Step(240, kFrame);
    // With the frames of Start and the wait for the bars, 1 + 90 + 240 = 331 frames have run,
    // about 5.5 seconds without a tap.
    EXPECT_TRUE(Named("speed up hint")->ActiveSelf());
}

TEST_F(MainSceneTest, AResizeRefitsTheHudAtOnceAndTheCameraAtTheNextLevel) {
    Start();
    const Camera* camera = scene().FindComponentOfType<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->FieldOfView(), 60.0f, 1e-3f);  // 9:16 is raised to the least angle
    const auto centre = [&](const char* name) {
        return Vector2(Named(name)->GetTransform().Position());
    };

    // Turned to landscape between two frames: the next frame already has the sound switch in
    // the new top right corner and the buttons on the right, the whole HUD inside the window.
    engine.SetScreenSize(960, 540);
    Step(1, kFrame);
    const Vector2 sound = centre("sound switch");
    EXPECT_GT(sound.x, 880.0f);
    EXPECT_GT(sound.y, 460.0f);
    for (const char* title : {"INCOME", "SPEED", "ADD HAND"}) {
        const Vector2 at = centre(title);
        EXPECT_GT(at.x, 640.0f) << title;
        EXPECT_LT(at.y, 400.0f) << title;
    }
    EXPECT_LT(centre("level number").x, 320.0f);
    // A tap lands on the button where it now stands.
    CurrencyManager::Instance()->AddDirectMoney(100.0f);
    Step(1, kFrame);
    TapOn(*Named("SPEED"));
    Step(1, kFrame);
    EXPECT_EQ(Upgrade("SPEED")->levelText->GetText(), "Lvl 2");

    // A tall phone: the camera keeps the angle it was fitted with until the next level.
    engine.SetScreenSize(540, 1170);
    Step(1, kFrame);
    EXPECT_NEAR(camera->FieldOfView(), 60.0f, 1e-3f);
    EXPECT_NEAR(centre("level number").y, 1170.0f - (30.0f + 45.0f) * 0.5f, 0.5f);
    engine.LoadScene("Main");
    Step(1, kFrame);
    const Camera* next = scene().FindComponentOfType<Camera>();
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(next->FieldOfView(), 70.2f, 0.1f);
}

TEST_F(MainSceneTest, AMergeDuringTheBoostDrawsNoShardsAcrossTheRing) {
    Start();
    GameCenter* rotor = scene().FindComponentOfType<GameCenter>();
    ASSERT_NE(rotor, nullptr);
    CurrencyManager::Instance()->AddDirectMoney(1000.0f);
    Step(1, kFrame);
    TapOn(*Named("ADD HAND"));
    Step(70, kFrame);  // the ring re-spaced
    ASSERT_TRUE(Upgrade("MERGE")->IsButtonVisible());
    const auto tapScene = [&] { TapAt({270.0f, 480.0f}); };
    tapScene();  // the boost: trails on
    Step(1, kFrame);
    TapOn(*Named("MERGE"));
    Step(1, kFrame);
    ASSERT_TRUE(rotor->merging);

    // Through the whole spin, with the boost kept up: the merging slappers' trails stay on as
    // they were, and no segment of any trail is longer than its tip could honestly go.
    const float fastest = config.slappers.trailMaxSpeed;
    int drawn = 0;
    int frames = 0;
    for (; rotor->merging && frames < 400; ++frames) {
        if (frames % 15 == 0) {
            tapScene();
        }
        Step(1, kFrame);
        int enabled = 0;
        for (const TrailRenderer* trail : scene().FindComponentsOfType<TrailRenderer>()) {
            enabled += trail->Enabled() ? 1 : 0;
            drawn += trail->PointCount() > 2 ? 1 : 0;
            for (int32_t i = 0; i + 1 < trail->PointCount(); ++i) {
                const float span =
                    glm::distance(trail->PointAt(i).position, trail->PointAt(i + 1).position);
                const auto took =
                    static_cast<float>(trail->PointAt(i + 1).born - trail->PointAt(i).born);
                ASSERT_LE(span, fastest * took + 1e-3f) << "frame " << frames << " point " << i;
            }
        }
        if (rotor->merging) {
            EXPECT_EQ(enabled, 2) << "frame " << frames;  // the two hands under the holder
        }
    }
    EXPECT_FALSE(rotor->merging);
    EXPECT_GT(frames, 120);
    EXPECT_GT(drawn, 30);  // the trails did draw while the spin was slow
}

TEST_F(MainSceneTest, HoldsEveryTemplateTheGameBuilds) {
    Start();
    TemplateLibrary* library = TemplateLibrary::Instance();
    ASSERT_NE(library, nullptr);
    const Template* slappers[] = {&library->hand,        &library->kick, &library->kick2,
                                  &library->pan,         &library->bat,  &library->shovel,
                                  &library->sledgeHammer};
    int32_t lastPower = 0;
    for (int t = 0; t < 7; ++t) {
        SCOPED_TRACE(t);
        SceneObject* root = slappers[t]->Instantiate(scene());
        ASSERT_NE(root, nullptr);
        Slapper* slapper = root->GetComponent<Slapper>();
        ASSERT_NE(slapper, nullptr);
        EXPECT_EQ(static_cast<int>(slapper->GetSlapperType()), t);
        EXPECT_GT(slapper->power, lastPower);  // stronger up the ladder
        lastPower = slapper->power;
        EXPECT_FALSE(slapper->colliders.empty());
        EXPECT_FALSE(slapper->trails.empty());
        if (dynamic_cast<TopDownSlapper*>(slapper) != nullptr) {
            for (Collider* collider : root->GetComponentsInChildren<Collider>(true)) {
                EXPECT_EQ(collider->Shape(), ColliderShape::Box) << collider->Object().Name();
            }
        }
        scene().Destroy(*root);
    }
    for (int k = 0; k < kHeadTypeCount; ++k) {
        SCOPED_TRACE(k);
        const Template& head = library->GetHead(static_cast<HeadType>(k));
        const auto fault = HeadTemplateCheck::Check(head, scene());
        EXPECT_FALSE(fault.has_value()) << fault->Message();
        SceneObject* root = head.Instantiate(scene());
        ASSERT_NE(root, nullptr);
        EXPECT_GE(root->GetComponent<HeadColorPicker>()->colors.size(), 2u);
        EXPECT_FALSE(root->GetComponent<Head>()->hpBar->Object().ActiveSelf());
        scene().Destroy(*root);
    }
    for (const Template* other :
         {&library->headSlot, &library->slapMoneyMessage, &library->headExplodeMoneyMessage,
          &library->upgradeMessage, &library->mergeFX}) {
        EXPECT_FALSE(other->Empty()) << other->Name();
    }
    Step(1, kFrame);
}

class Newcomer : public MainSceneFixture {};

// Both levels are played in one session, so the second starts with the money and upgrades the
// first one left. The bounds guard the pace of the tuning file, and a change to prices, health or
// power can move them.
TEST_F(Newcomer, FinishesLevelOneInAboutAMinuteAndLevelTwoALittleLater) {
    Start();
    const Play first = PlayLevel(240.0f);
    // The timings are printed even when the bounds hold, which helps when the tuning is being
    // adjusted.
    std::printf("level 1: first purchase %.1f s, complete %.1f s, %d purchases\n",
                first.firstPurchase, first.complete, first.purchases);
    EXPECT_GT(first.firstPurchase, 0.0f);
    EXPECT_LT(first.firstPurchase, 8.0f);
    // A level that is not finished within the limit reports 0, so this lower bound catches that
    // case too.
    EXPECT_GT(first.complete, 35.0f);
    EXPECT_LT(first.complete, 90.0f);
    EXPECT_GE(first.purchases, 3);

    // The panel opens; its button takes the player on after its half-second lock.
    Step(100, kFrame);
    SceneObject* panel = Named("level complete panel");
    // The null test comes first and guards the call after it. ActiveInScene asks more than the
    // panel's own switch, as its parents have to be active too.
    ASSERT_TRUE(panel != nullptr && panel->ActiveInScene());
    TapOn(*Named("next level"));
    // TapOn only queues the press and release, so frames have to run before the label can show the
    // next level.
    Step(2, kFrame);
    EXPECT_EQ(Named("level number")->GetComponent<Text>()->GetText(), "LEVEL 2");
    const Play second = PlayLevel(300.0f);
    std::printf("level 2: first purchase %.1f s, complete %.1f s, %d purchases\n",
                second.firstPurchase, second.complete, second.purchases);
    EXPECT_GT(second.complete, first.complete);
    // The bound moves with the first level: if that took 60 seconds, the second must take more
    // than 60 and less than 150.
    EXPECT_LT(second.complete, 2.5f * first.complete);
}

}  // namespace
