/*
 * Checks that asking a scene singleton for its instance finds a live one or creates it, and that a
 * second copy gives way to the first. The local kind ends with its scene, while the persistent
 * kind detaches from its parent and outlives loads. Duplicates are removed at the end of a frame,
 * so the tests Step before looking for them.
 */
#include <gtest/gtest.h>

#include "platform/scene/SceneSingleton.h"
#include "support/EngineFixture.h"

namespace {

struct LocalService : SceneLocalSingleton<LocalService> {
    int value = 0;
};

struct KeptService : PersistentSceneSingleton<KeptService> {
    int creations = 0;
    void OnCreate() override {
        // This override replaces the base creation step, so it has to call it by name.
        PersistentSceneSingleton<KeptService>::OnCreate();
        ++creations;
    }
};

class SceneSingletonTest : public EngineFixture {
  protected:
    SceneSingletonTest() {
        // The scene is empty, so anything found after a load was either kept or made on request.
        engine.RegisterScene("Main", [](Scene&) {});
    }
};

TEST_F(SceneSingletonTest, InstanceCreatesAnObjectNamedAfterTheType) {
    LocalService* service = LocalService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Object().Name(), "LocalService");
    EXPECT_EQ(LocalService::Instance(), service);
    EXPECT_EQ(scene().ObjectCount(), 1u);
}

TEST_F(SceneSingletonTest, InstanceFindsOnePlacedInTheScene) {
    SceneObject& placed = scene().CreateObject("Placed");
    // Holds back creation until the object is switched on, as for a component already placed in a
    // scene.
    placed.SetActive(false);
    auto& service = placed.AddComponent<LocalService>();
    placed.SetActive(true);
    EXPECT_EQ(LocalService::Instance(), &service);
}

TEST_F(SceneSingletonTest, DuplicateRemovesItsOwnObjectAtTheEndOfTheFrame) {
    LocalService* first = LocalService::Instance();
    SceneObject& second = scene().CreateObject("Second");
    auto& duplicate = second.AddComponent<LocalService>();
    Ref<SceneObject> secondRef(second);
    EXPECT_TRUE(secondRef);  // still there until the frame ends
    duplicate.value = 5;     // the rest of its creation step could still run
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(LocalService::Instance(), first);
}

TEST_F(SceneSingletonTest, PersistentInstanceDetachesAndSurvivesSceneLoads) {
    SceneObject& holder = scene().CreateObject("Holder");
    SceneObject& child = scene().CreateObject("Kept", &holder.GetTransform());
    auto& kept = child.AddComponent<KeptService>();
    // Detaching happened during AddComponent. Without it the service would still hang below
    // "Holder", which the load does not keep.
    EXPECT_EQ(child.GetTransform().Parent(), nullptr);
    LocalService* local = LocalService::Instance();
    Ref<LocalService> localRef(local);

    engine.LoadScene("Main");
    EXPECT_EQ(KeptService::Instance(), &kept);
    EXPECT_FALSE(localRef);
    EXPECT_NE(LocalService::Instance(), nullptr);
    EXPECT_EQ(LocalService::Instance()->value, 0);

    // A copy arriving with the reloaded scene finds the survivor and removes itself.
    auto& arriving = scene().CreateObject("KeptAgain").AddComponent<KeptService>();
    // The copy's creation step ran to its end although it had found the survivor; its object goes
    // in the Step below.
    EXPECT_EQ(arriving.creations, 1);
    Step();
    EXPECT_EQ(KeptService::Instance(), &kept);
    EXPECT_EQ(scene().Find("KeptAgain"), nullptr);
}

TEST_F(SceneSingletonTest, DestroyedInstanceReadsEmptyAndIsReplaced) {
    LocalService* first = LocalService::Instance();
    Destroy(first->Object());
    Step();
    LocalService* second = LocalService::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->Object().IsAlive());
}

}  // namespace
