/*
 * Covers the life of a head: it rises and spins into place, shows its bar, takes damage, explodes
 * and is removed later. The times in the tests follow that course: the rise is over by about 0.75
 * s, the bar appears shortly before 1.1 s, and an exploded head disappears about 4 s after its
 * death. Hits are observed through an event shared by all heads and an explosion event of the
 * single head. The last test checks that one colour variant is kept.
 */
#include <vector>

#include <gtest/gtest.h>

#include "heads/HeadFixture.h"
#include "platform/math/Math.h"

namespace {

// One hit and its outcome. The damage dealt is the smaller of hp and power: 30 hp hit with 50
// deals 30 and leaves 0, never a negative value.
struct HitCase {
    int32_t hp;
    int32_t power;
    int32_t hpAfter;
    int32_t dealt;
    bool explodes;
};

class HeadHits : public HeadFixture {};

TEST_F(HeadHits, DealtDamageIsClampedAndZeroHpExplodesOnce) {
    const std::vector<HitCase> cases{
        {100, 30, 70, 30, false},
        {30, 50, 0, 30, true},
        {50, 50, 0, 50, true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "hp " << c.hp << ", power " << c.power);
        Head& head = ServeHead(c.hp);
        Seconds(1.1f);  // past the appear spin: the bar shows
        std::vector<int32_t> raised;
        struct Listener {
            std::vector<int32_t>* raised;
            void OnHit(int32_t dealt) { raised->push_back(dealt); }
        } listener{&raised};
        Head::onGetHit.Subscribe(&listener, &Listener::OnHit);
        int explosions = 0;
        struct Counter {
            int* count;
            void OnExplode() { ++*count; }
        } counter{&explosions};
        head.onExplode.Subscribe(&counter, &Counter::OnExplode);

        head.GetSlapped(c.power);

        EXPECT_EQ(head.hp, c.hpAfter);
        EXPECT_EQ(raised, std::vector<int32_t>{c.dealt});
        EXPECT_EQ(explosions, c.explodes ? 1 : 0);
        EXPECT_EQ(head.IsAlive(), !c.explodes);
        if (!c.explodes) {
            // The cast keeps the division from being done in integers, where 70 / 100 would be 0
            // instead of 0.7.
            EXPECT_FLOAT_EQ(FillOf(head).LocalScale().x, static_cast<float>(c.hpAfter) / c.hp);
        }
        // The hit event is static and outlives this round, while the listener is a local of the
        // loop body. Left subscribed, it would be called through a dangling pointer in the next
        // round.
        Head::onGetHit.Unsubscribe(&listener, &Listener::OnHit);
        head.onExplode.Unsubscribe(&counter, &Counter::OnExplode);
        scene().Destroy(head.Object());
        Frames(1);
    }
}

TEST_F(HeadHits, AHitDuringTheAppearSpinLeavesTheHiddenBarAsAuthored) {
    Head& head = ServeHead(100);
    Seconds(0.5f);
    head.GetSlapped(40);
    EXPECT_EQ(head.hp, 60);
    EXPECT_FALSE(BarOf(head).Object().ActiveSelf());
    EXPECT_FLOAT_EQ(FillOf(head).LocalScale().x, 1.0f);

    Seconds(0.6f);  // the spin has ended: the bar shows the authored full fill
    EXPECT_TRUE(BarOf(head).Object().ActiveSelf());
    // The head has 60 hp by now, but the hit that fell into the spin did not touch the fill. The
    // next hit sets it from the real hp: 60 - 30 = 30 of 100, which is 0.3.
    EXPECT_FLOAT_EQ(FillOf(head).LocalScale().x, 1.0f);
    head.GetSlapped(30);  // the next hit updates it
    EXPECT_FLOAT_EQ(FillOf(head).LocalScale().x, 0.3f);
}

TEST_F(HeadHits, TheHeadRisesAndSpinsIntoPlaceThenFacesAsBefore) {
    Head& head = ServeHead(100, {3.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_LT(head.GetTransform().LocalPosition().y, -0.9f);
    // Together with the first frame this comes to about 0.75 s: the rise is complete while the
    // spin, and with it the hidden bar, goes on.
    Seconds(0.74f);
    EXPECT_NEAR(head.GetTransform().LocalPosition().y, 0.0f, 1e-4f);
    EXPECT_FALSE(BarOf(head).Object().ActiveSelf());  // still spinning
    Seconds(0.3f);
    EXPECT_TRUE(BarOf(head).Object().ActiveSelf());
    EXPECT_LT(math::Angle(head.GetTransform().LocalRotation(), math::kIdentity), 0.05f);
    EXPECT_NEAR(head.GetTransform().Position().x, 3.0f, 1e-5f);
}

TEST_F(HeadHits, TheBarFacesTheMainCameraOnceWhenItFirstShows) {
    camera->GetTransform().SetRotation(math::Euler(10.0f, 20.0f, 0.0f));
    Head& head = ServeHead(100);
    Seconds(1.1f);
    const Quaternion shown = BarOf(head).GetTransform().Rotation();
    EXPECT_LT(math::Angle(shown, camera->GetTransform().Rotation()), 0.05f);
    // The camera turns away after the bar has appeared; a bar that followed it each frame would
    // fail the comparison below.
    camera->GetTransform().SetRotation(math::kIdentity);
    Frames(3);
    EXPECT_LT(math::Angle(BarOf(head).GetTransform().Rotation(), shown), 0.05f);
}

TEST_F(HeadHits, AnExplodedHeadStaysDeadWithItsBarHiddenForFourSeconds) {
    Head& head = ServeHead(10);
    Seconds(1.1f);
    // The reference turns empty when the object is destroyed, so it can be tested after the head
    // is gone. The assertion on it also guards the call to IsAlive, since the plain reference to
    // the head is no longer valid by then.
    Ref<SceneObject> object(head.Object());
    head.GetSlapped(10);
    EXPECT_FALSE(BarOf(head).Object().ActiveSelf());
    Seconds(3.9f);
    ASSERT_TRUE(object);
    EXPECT_FALSE(head.IsAlive());
    Seconds(0.2f);
    EXPECT_FALSE(object);
}

class HeadColors : public HeadFixture {};

TEST_F(HeadColors, ExactlyOneVariantSurvivesAndAnEmptyListDestroysNothing) {
    HeadRecipeSettings three;
    three.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    Head& colourful = ServeHead(10, Vector3{0.0f}, three);
    HeadRecipeSettings none;
    none.colors = {};
    Head& plain = ServeHead(10, {4.0f, 0.0f, 0.0f}, none);
    const size_t plainChildren = HandlerOf(plain).GetTransform().ChildCount();
    Frames(2);
    int alive = 0;
    for (const auto& variant : colourful.GetComponent<HeadColorPicker>()->colors) {
        // Destroyed variants stay in the list as empty references, so the living ones are counted
        // and not the entries.
        alive += variant ? 1 : 0;
    }
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(HandlerOf(plain).GetTransform().ChildCount(), plainChildren);
}

}  // namespace
