/*
 * Checks how a camera turns world points into screen pixels, how its shape follows the screen, and
 * how the main camera is chosen. The mapping tests set a screen size and a pose, then compare
 * projected points with positions worked out from the field of view by trigonometry. The others
 * change tags, activation or screen size on live objects and read the camera again, so they also
 * show that its answers follow the current state.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

class CameraMapping : public EngineFixture {
  protected:
    // The object gets no tag, so the main camera lookup finds it only as the fallback. Calling
    // this again adds another camera to the same scene.
    Camera& MakeCamera(Vector3 position, Vector3 euler, int32_t width, int32_t height) {
        engine.SetScreenSize(width, height);
        SceneObject& object = scene().CreateObject("camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
};

// x and y are pixels; z is the distance ahead of the camera in world units, so it has its own,
// tighter tolerance.
void ExpectScreen(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

/// A game's camera that takes activation for its own use and does not call up.
struct FittedCamera : Camera {
    int activations = 0;
    int deactivations = 0;
    void OnActivate() override { ++activations; }
    void OnDeactivate() override { ++deactivations; }
};

// If registration were done inside the activation hooks, these overrides would replace it and the
// lookup would return null for an active camera.
TEST_F(CameraMapping, ASubclassOverridingActivationStaysRegistered) {
    SceneObject& object = scene().CreateObject("camera");
    auto& camera = object.AddComponent<FittedCamera>();
    EXPECT_EQ(camera.activations, 1);
    EXPECT_EQ(Camera::Main(engine), &camera);
    object.SetActive(false);
    EXPECT_EQ(camera.deactivations, 1);
    EXPECT_EQ(Camera::Main(engine), nullptr);
}

// Engine phases are the engine's own: game code can neither run them nor register by hand.
template <class S>
concept CanRunFramePhases = requires(S& s) {
    // Because this is checked in a template, a call that game code may not make turns the concept
    // false instead of stopping the build. One such call is enough.
    s.RunFrames(0.0f);
    s.HoldLifecycle();
};
static_assert(!CanRunFramePhases<Scene>);

TEST_F(CameraMapping, MapsKnownPointsToPixelsFromTheBottomLeft) {
    Camera& camera = MakeCamera({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 540, 960);
    camera.SetFieldOfView(60.0f);
    // With a vertical field of 60 degrees, half of it is 30, so the top edge lies 10 * tan(30),
    // about 5.77, above the axis.
    const float edge = 10.0f * std::tan(glm::radians(30.0f));  // top of the view, 10 m ahead
    ExpectScreen(camera.WorldToScreenPoint({0.0f, 0.0f, 10.0f}), {270.0f, 480.0f, 10.0f});
    ExpectScreen(camera.WorldToScreenPoint({0.0f, edge, 10.0f}), {270.0f, 960.0f, 10.0f});
    ExpectScreen(camera.WorldToScreenPoint({0.0f, -edge, 10.0f}), {270.0f, 0.0f, 10.0f});
    // The half width is the half height times the aspect: 5.77 * 0.5625 is about 3.25, which must
    // land on pixel 540.
    ExpectScreen(camera.WorldToScreenPoint({edge * 540.0f / 960.0f, 0.0f, 10.0f}),
                 {540.0f, 480.0f, 10.0f});
    // Behind the camera the distance is negative.
    EXPECT_LT(camera.WorldToScreenPoint({0.0f, 0.0f, -5.0f}).z, 0.0f);
}

TEST_F(CameraMapping, FollowsTheCameraPoseAndTheScreenShape) {
    // Turned +90 degrees about up, the camera looks along +x, with -z on its right.
    Camera& camera = MakeCamera({1.0f, 2.0f, 3.0f}, {0.0f, 90.0f, 0.0f}, 1080, 1920);
    // The point is 10 ahead along +x from the camera at x = 1, so it falls on the centre of the
    // screen.
    ExpectScreen(camera.WorldToScreenPoint({11.0f, 2.0f, 3.0f}), {540.0f, 960.0f, 10.0f});
    EXPECT_GT(camera.WorldToScreenPoint({11.0f, 2.0f, 2.0f}).x, 540.0f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5625f);
    // The camera is not touched here, so the aspect must be worked out from the current screen
    // size and not kept from creation.
    engine.SetScreenSize(1080, 2340);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 2340.0f);
    // An aspect set by hand wins over the one from the screen.
    camera.SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
}

struct FovCase {
    int32_t width;
    int32_t height;
    float expectedVertical;  // degrees, for a horizontal field of 35.95829 degrees
};

class VerticalFromHorizontal : public CameraMapping,
                               public ::testing::WithParamInterface<FovCase> {};

TEST_P(VerticalFromHorizontal, KeepsTheHorizontalExtentOnTheScreensEdges) {
    const FovCase c = GetParam();
    Camera& camera = MakeCamera({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, c.width, c.height);
    const float half = glm::radians(35.95829f) * 0.5f;
    // The half angles' tangents relate as width to height. For 1080 x 1920, tan(17.98 degrees) is
    // about 0.3245; divided by 0.5625 it gives 0.577, a half angle of 29.98 and so 59.96 degrees
    // in all.
    const float vertical = glm::degrees(2.0f * std::atan(std::tan(half) / camera.Aspect()));
    EXPECT_NEAR(vertical, c.expectedVertical, 0.05f);
    camera.SetFieldOfView(vertical);
    // A point at half the horizontal angle off the axis lands on the right edge.
    const Vector3 s = camera.WorldToScreenPoint({10.0f * std::tan(half), 0.0f, 10.0f});
    EXPECT_NEAR(s.x, static_cast<float>(c.width), 0.05f);
}

// The taller screen needs the larger vertical angle to show the same width.
INSTANTIATE_TEST_SUITE_P(PhoneScreens, VerticalFromHorizontal,
                         ::testing::Values(FovCase{1080, 1920, 59.96f},
                                           FovCase{1080, 2340, 70.2f}));

TEST_F(CameraMapping, TheMainCameraIsTheOneTaggedSoElseTheFirst) {
    EXPECT_EQ(Camera::Main(engine), nullptr);
    // The untagged camera is made first, so the tagged one can win only by its tag and not by
    // order.
    Camera& first = MakeCamera({}, {}, 540, 960);
    SceneObject& tagged = scene().CreateObject("main");
    tagged.SetTag("MainCamera");
    Camera& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(engine), &main);
    // With the tagged camera inactive, the lookup must fall back to the remaining one instead of
    // returning null.
    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(engine), &first);
}

}  // namespace
