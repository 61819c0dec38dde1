/*
 * Checks when LoadScene takes effect and what survives it. Called outside a frame it builds the
 * scene at once; called from OnFrame it waits until the frame ends, destroys what is not marked as
 * kept and then runs the registered builder. An unknown name logs an error and leaves the scene as
 * it was.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

class SceneLoadTest : public EngineFixture {
  protected:
    int builds = 0;
};

TEST_F(SceneLoadTest, LoadHappensAtTheEndOfTheFrameAndKeepsMarkedObjects) {
    engine.RegisterScene("Main", [this](Scene& s) {
        // Numbers each build, so the journal can tell "fresh1" from the "fresh2" that replaces it.
        ++builds;
        s.CreateObject("fresh").AddComponent<Recorder>(journal, "fresh" + std::to_string(builds));
    });
    engine.LoadScene("Main");
    EXPECT_EQ(builds, 1);
    SceneObject& kept = scene().CreateObject("kept");
    // Only the parent is marked; its child is expected to survive with it.
    scene().KeepAcrossLoads(kept);
    SceneObject& keptChild = scene().CreateObject("keptChild", &kept.GetTransform());
    Ref<SceneObject> keptChildRef(keptChild);

    struct Loader : Component {
        void OnFrame(float) override {
            GetEngine().LoadScene("Main");
            sceneStillOld = GetScene().Find("fresh") != nullptr;
        }
        bool sceneStillOld = false;
    };
    auto& loader = scene().CreateObject("loader").AddComponent<Loader>();
    Ref<Loader> loaderRef(loader);
    journal.clear();
    Step();
    EXPECT_FALSE(loaderRef);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(keptChildRef);
    EXPECT_EQ(scene().Name(), "Main");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"fresh1.FirstFrame", "fresh1.Frame", "fresh1.Deactivate",
                                        "fresh1.Destroy", "fresh2.Create", "fresh2.Activate"}));
}

TEST_F(SceneLoadTest, UnknownSceneIsReportedAndChangesNothing) {
    SceneObject& object = scene().CreateObject("stays");
    Ref<SceneObject> ref(object);
    engine.LoadScene("Nowhere");
    EXPECT_TRUE(ref);
    EXPECT_TRUE(engine.GetLog().Contains(LogLevel::Error, "no scene named 'Nowhere'"));
}

}  // namespace
