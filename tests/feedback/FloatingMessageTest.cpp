/*
 * Follows the three floating messages from the call that shows them to the frame in which they are
 * gone or credited. Positions, scale and alpha are read at the planned end of each movement, and a
 * few more frames then show that the object is destroyed or the money handed over. The first
 * animation step runs inside the showing call, so the waits are counted from there. The scatter
 * function is tested on its own by sampling, since its results are random.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "feedback/MessageSceneFixture.h"
#include "platform/math/Math.h"

namespace {

class FloatingMessages : public MessageSceneFixture {};

TEST_F(FloatingMessages, TheScatterVectorOfAOneMessageBurstPointsNearlyUp) {
    float shortest = 1e9f, longest = 0.0f, widest = 0.0f;
    // Enough samples to check the range from both sides: no vector may leave it, and the extremes
    // found must come close to its ends.
    for (int i = 0; i < 2000; ++i) {
        const Vector3 v = HeadExplodeMoneyMessage::GetRandomScatterVector(0, 1);
        const float length = std::sqrt(v.x * v.x + v.y * v.y);
        shortest = std::min(shortest, length);
        longest = std::max(longest, length);
        // The angle away from straight up in degrees, positive to the left; the absolute value
        // treats both sides alike.
        widest = std::max(widest, std::abs(std::atan2(-v.x, v.y)) * math::kRadToDeg);
        EXPECT_EQ(v.z, 0.0f);
    }
    EXPECT_GE(shortest, 175.0f - 1e-3f);
    EXPECT_LE(longest, 350.0f + 1e-3f);
    EXPECT_LE(widest, 16.0f + 1e-3f);
    EXPECT_GT(widest, 12.0f);  // the whole slice is used, not only straight up
    EXPECT_LT(shortest, 190.0f);
    EXPECT_GT(longest, 335.0f);
}

TEST_F(FloatingMessages, TheScatterSlicesOfALargerBurstDoNotOverlap) {
    for (int index = 0; index < 4; ++index) {
        const Vector3 v = HeadExplodeMoneyMessage::GetRandomScatterVector(index, 4);
        const float angle = std::atan2(-v.x, v.y) * math::kRadToDeg;
        // Four messages share 160 degrees, 40 each from -80 on, and each uses only the middle
        // fifth of its slice: index 0 lies in -64 to -56, index 1 in -24 to -16. A single message
        // has the whole 160, hence the 16 degrees either side in the case above.
        const float low = 40.0f * static_cast<float>(index) - 80.0f;
        EXPECT_GE(angle, low + 16.0f - 1e-3f);
        EXPECT_LE(angle, low + 24.0f + 1e-3f);
    }
}

TEST_F(FloatingMessages, TheSlapTextRisesByAShareOfTheScreenHeightAndFadesOut) {
    for (int32_t height : {1920, 960}) {
        SCOPED_TRACE(height);
        engine.SetScreenSize(height * 9 / 16, height);
        engine.LoadScene("Main");  // the canvas is laid out for this screen
        Frames(1);
        MessageCreator::Instance()->ShowSlapMoneyMessage(1234.5f, {0.0f, 1.0f, 0.0f});
        ASSERT_EQ(All<SlapMoneyMessage>().size(), 1u);
        SlapMoneyMessage& message = *All<SlapMoneyMessage>()[0];
        EXPECT_EQ(message.moneyText->GetText(), "$1.2K");
        EXPECT_EQ(&message.GetTransform().Parent()->Object(), panel);
        const Vector3 screenPoint = camera->WorldToScreenPoint({0.0f, 1.0f, 0.0f});
        EXPECT_NEAR(message.GetTransform().Position().x, screenPoint.x, 1e-3f);
        // Keeps track of the object without owning it, so the end of its life can be checked after
        // the fade.
        Ref<SceneObject> object(message.Object());
        Seconds(0.74f);  // the first of the 0.75 s ran inside the call
        // Distances are meant for a height of 1920: the text rises 200 there and 100 at 960, and
        // its z offset is halved in the same way.
        const float share = static_cast<float>(height) / 1920.0f;
        EXPECT_NEAR(message.GetTransform().Position().y - screenPoint.y, 200.0f * share, 0.05f);
        EXPECT_NEAR(message.GetTransform().Position().z - screenPoint.z, 50.0f * share, 0.05f);
        EXPECT_NEAR(message.moneyText->GetColor().a, 0.0f, 1e-4f);
        Frames(2);
        EXPECT_FALSE(object);
    }
}

TEST_F(FloatingMessages, TheUpgradeArrowRisesByTheSameAmountOnAnyScreen) {
    for (int32_t height : {1920, 960}) {
        SCOPED_TRACE(height);
        engine.SetScreenSize(height * 9 / 16, height);
        engine.LoadScene("Main");
        Frames(1);
        MessageCreator::Instance()->ShowUpgradeMessage({300.0f, 100.0f, 0.0f});
        UpgradeMessage& arrow = *All<UpgradeMessage>()[0];
        Ref<SceneObject> object(arrow.Object());
        Seconds(0.48f);  // the first step of the 0.5 s ran inside the call
        // 100 + 200 on both screens: unlike the slap text, the arrow's rise is not scaled by the
        // screen height.
        EXPECT_NEAR(arrow.GetTransform().Position().y, 300.0f, 0.05f);
        EXPECT_NEAR(arrow.GetTransform().Position().x, 300.0f, 1e-3f);
        EXPECT_NEAR(arrow.arrowImage->GetColor().a, 0.0f, 1e-4f);
        Frames(2);
        EXPECT_FALSE(object);
    }
}

TEST_F(FloatingMessages, TheBurstFliesOutAndLandsOnTheMoneyCounter) {
    Frames(1);
    // No real amount is negative, so -1 shows that the callback has not run yet.
    float credited = -1.0f;
    MessageCreator::Instance()->ShowHeadExplodeMoneyMessage(
        50.0f, {0.0f, 1.0f, 0.0f}, [&credited](float amount) { credited = amount; });
    HeadExplodeMoneyMessage& message = *All<HeadExplodeMoneyMessage>()[0];
    EXPECT_EQ(&message.GetTransform().Parent()->Object(), moneyIndicator);
    EXPECT_LT(message.GetTransform().LocalScale().x, 0.53f);  // half size, one step grown
    Seconds(0.7f);
    EXPECT_NEAR(message.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    // By now the message has reached full size, but the money is not credited before it lands.
    EXPECT_EQ(credited, -1.0f);
    Seconds(0.4f);
    // The money counter is the parent, so a local position of zero means exactly on it. The credit
    // follows one frame later.
    EXPECT_NEAR(message.GetTransform().LocalPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(message.GetTransform().LocalPosition().y, 0.0f, 1e-3f);
    Frames(1);
    EXPECT_EQ(credited, 50.0f);
}

TEST_F(FloatingMessages, TheCachedCameraIsLookedUpAgainAfterAReload) {
    MessageCreator::Instance()->ShowSlapMoneyMessage(1.0f, {0.0f, 1.0f, 0.0f});
    MessageCreator::Instance()->ShowHeadExplodeMoneyMessage(1.0f, {0.0f, 1.0f, 0.0f}, {});
    const Camera* first = camera;
    ASSERT_EQ(SlapMoneyMessage::cam.Get(), first);
    ASSERT_EQ(HeadExplodeMoneyMessage::cam.Get(), first);
    engine.LoadScene("Main");
    // The camera went with the old scene, and the static reference reads as empty instead of
    // dangling.
    EXPECT_FALSE(SlapMoneyMessage::cam);
    // Moved sideways so that the new camera projects the point to a different x than the first one
    // did; a position taken from the old view would show up.
    camera->GetTransform().SetPosition({5.0f, 1.0f, -10.0f});
    MessageCreator::Instance()->ShowSlapMoneyMessage(1.0f, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(SlapMoneyMessage::cam.Get(), camera);
    const Vector3 expected = camera->WorldToScreenPoint({0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(All<SlapMoneyMessage>()[0]->GetTransform().Position().x, expected.x, 1e-3f);
}

}  // namespace
