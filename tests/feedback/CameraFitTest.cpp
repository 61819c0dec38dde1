/*
 * Covers two pieces of scene setup: the camera's field of view, which is fitted to the screen's
 * shape, and the guard that leaves one event router after repeated loads. The camera cases set an
 * aspect and compare the resulting vertical angle with and without its minimum. The router case
 * loads "Main" twice and checks that the first router is still the current one.
 */
#include <vector>

#include <gtest/gtest.h>

#include "feedback/CameraFOV.h"
#include "feedback/EventRouterGuard.h"
#include "platform/render/Camera.h"
#include "platform/scene/Template.h"
#include "platform/ui/EventRouter.h"
#include "support/GameFixture.h"

namespace {

class CameraFit : public EngineFixture {};

TEST_F(CameraFit, TheVerticalFieldOfViewKeepsTheWidthAndNeverFallsBelowTheMinimum) {
    struct Case {
        float width, height, expected;
    };
    // Keeping the width means that tan(v/2) grows with height over width. From 0.577 at 9:16, a
    // 9:19.5 screen gives 0.577 x 19.5 / 16 = 0.703, or 70.2 degrees. The last two shapes would
    // come out at about 47 and 21 degrees, so the minimum of 60 decides.
    for (const Case& c : std::vector<Case>{{9.0f, 16.0f, 60.0f},
                                           {9.0f, 19.5f, 70.2f},
                                           {3.0f, 4.0f, 60.0f},
                                           {16.0f, 9.0f, 60.0f}}) {
        SCOPED_TRACE(testing::Message() << c.width << ":" << c.height);
        SceneObject& object = scene().CreateObject("Camera");
        Camera& camera = object.AddComponent<Camera>();
        camera.SetAspect(c.width / c.height);
        // Built from a template: the authored reference is in place before creation.
        const Template fit("CameraFit", [&camera](Scene& s, Transform* parent) -> SceneObject& {
            SceneObject& o = s.CreateObject("CameraFit", parent);
            o.AddComponent<CameraFOV>().cam = &camera;
            return o;
        });
        SceneObject& fitter = *fit.Instantiate(scene());
        EXPECT_NEAR(camera.FieldOfView(), c.expected, 0.05f);
        scene().Destroy(object);
        scene().Destroy(fitter);
        Step();
    }
}

TEST_F(CameraFit, ATallPhoneComputesMoreThanTheMinimumAndAWideScreenLess) {
    SceneObject& object = scene().CreateObject("Camera");
    Camera& camera = object.AddComponent<Camera>();
    CameraFOV& fit = object.AddComponent<CameraFOV>();
    fit.cam = &camera;
    fit.minVerticalFOV = 0.0f;  // shows the raw fit
    camera.SetAspect(9.0f / 16.0f);
    // Called by hand after each change of aspect, as no frame runs in this case. The raw 59.96 at
    // 9:16 shows that the 60 expected for that shape above comes from the minimum.
    fit.ChangeCameraHorizontalFOV();
    EXPECT_NEAR(camera.FieldOfView(), 59.96f, 0.01f);
    camera.SetAspect(3.0f / 4.0f);
    fit.ChangeCameraHorizontalFOV();
    // 0.577 x (9/16) x (4/3) = 0.433 is the tangent of half the angle, which makes 46.8 degrees.
    EXPECT_NEAR(camera.FieldOfView(), 46.8f, 0.05f);
}

class InputGuard : public GameFixture {
  protected:
    InputGuard() {
        // Every load instantiates another event system, as a scene that contains one would.
        buildMain = [](Scene& s) {
            // From a template: every authored value is set before any creation step.
            const Template eventSystem("EventSystem",
                                       [](Scene& sc, Transform* parent) -> SceneObject& {
                                           SceneObject& o = sc.CreateObject("EventSystem", parent);
                                           auto& router = o.AddComponent<EventRouter>();
                                           o.AddComponent<EventRouterGuard>().eventSystem = &router;
                                           return o;
                                       });
            SceneObject& object = *eventSystem.Instantiate(s);
            // The guard may already have doomed a duplicate by the time Instantiate returns. Only
            // a survivor is carried over to the next load, otherwise routers would pile up.
            if (!object.IsDoomed()) {
                s.KeepAcrossLoads(object);
            }
        };
    }
};

TEST_F(InputGuard, TheRouterOfASecondLoadRemovesItselfAndTheFirstKeepsServing) {
    engine.LoadScene("Main");
    Step();
    EventRouter* first = EventRouter::Current(engine);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(scene().FindComponentsOfType<EventRouter>().size(), 1u);

    engine.LoadScene("Main");
    Step();
    // The same pointer as before the reload: the first router was carried across, and the newcomer
    // gave way to it.
    EXPECT_EQ(EventRouter::Current(engine), first);
    EXPECT_EQ(scene().FindComponentsOfType<EventRouter>().size(), 1u);
    EXPECT_EQ(scene().FindComponentsOfType<EventRouterGuard>().size(), 1u);
}

}  // namespace
