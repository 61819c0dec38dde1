#include <filesystem>
#include <utility>

#include <gtest/gtest.h>

#include "platform/math/Math.h"
#include "platform/scene/Template.h"
#include "platform/store/PreferenceStore.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

namespace {

using Journal = std::vector<std::string>;

using Lifecycle = EngineFixture;

// Adding to an active object creates and activates the component inside AddComponent, before any
// frame. Two steps then give one FirstFrame but two Frame entries.
TEST_F(Lifecycle, FirstFrameComesOnceBeforeTheFirstEveryFrameCall) {
    SceneObject& object = scene().CreateObject("a");
    object.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Create", "a.Activate"}));
    Step(2);
    EXPECT_EQ(journal, (Journal{"a.Create", "a.Activate", "a.FirstFrame", "a.Frame", "a.Frame"}));
}

TEST_F(Lifecycle, ComponentAddedDuringAFrameStartsInTheNextOne) {
    struct Spawner : Component {
        Journal* journal;
        explicit Spawner(Journal& j) : journal(&j) {}
        void OnFrame(float) override {
            // Without the flag the second Step would spawn another object and add its Create and
            // Activate entries to the journal.
            if (!spawned) {
                spawned = true;
                GetScene().CreateObject("late").AddComponent<Recorder>(*journal, "late");
            }
        }
        bool spawned = false;
    };
    scene().CreateObject("spawner").AddComponent<Spawner>(journal);
    Step();
    // Creation and activation ran inside OnFrame, but the newcomer gets neither FirstFrame nor
    // Frame in the frame that made it.
    EXPECT_EQ(journal, (Journal{"late.Create", "late.Activate"}));
    Step();
    EXPECT_EQ(journal, (Journal{"late.Create", "late.Activate", "late.FirstFrame", "late.Frame"}));
}

TEST_F(Lifecycle, InactiveObjectWaitsForItsFirstActivation) {
    SceneObject& object = scene().CreateObject("a");
    // Switched off before the component is added, so that even OnCreate is held back until the
    // first activation.
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(journal, "a");
    Step();
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.Create", "a.Activate"}));
    // Toggling before any frame has run repeats Deactivate and Activate but not Create, and
    // FirstFrame still waits for the Step.
    object.SetActive(false);
    object.SetActive(true);
    Step();
    EXPECT_EQ(journal, (Journal{"a.Create", "a.Activate", "a.Deactivate", "a.Activate",
                                "a.FirstFrame", "a.Frame"}));
    EXPECT_TRUE(recorder.IsActiveAndEnabled());
}

TEST_F(Lifecycle, ActivationCascadesThroughChildrenRespectingTheirOwnSwitch) {
    SceneObject& parent = scene().CreateObject("parent");
    SceneObject& child = scene().CreateObject("child", &parent.GetTransform());
    SceneObject& off = scene().CreateObject("off", &parent.GetTransform());
    // This object's own switch is off before its Recorder arrives, so "off" never enters the
    // journal, even when the parent is switched back on.
    off.SetActive(false);
    child.AddComponent<Recorder>(journal, "child");
    off.AddComponent<Recorder>(journal, "off");
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInScene());
    // ActiveSelf reports the object's own switch, which the parent leaves alone. ActiveInScene
    // also takes the ancestors into account, and that is what lets the child come back with its
    // parent.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(journal, (Journal{"child.Deactivate"}));
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"child.Deactivate", "child.Activate"}));
    EXPECT_FALSE(off.ActiveInScene());

    // Moving an active child under an inactive parent deactivates it as well.
    SceneObject& inactiveParent = scene().CreateObject("inactive");
    inactiveParent.SetActive(false);
    child.GetTransform().SetParent(&inactiveParent.GetTransform());
    EXPECT_EQ(journal.back(), "child.Deactivate");
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotActivated) {
    SceneObject& object = scene().CreateObject("a");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(journal, "a");
    // Disabled while creation is still pending. Activating the object then runs Create alone, and
    // the later Step adds nothing until the component is enabled.
    recorder.SetEnabled(false);
    object.SetActive(true);
    Step();
    EXPECT_EQ(journal, (Journal{"a.Create"}));
    recorder.SetEnabled(true);
    Step();
    EXPECT_EQ(journal, (Journal{"a.Create", "a.Activate", "a.FirstFrame", "a.Frame"}));
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndTakesChildren) {
    struct SelfDestroyer : Component {
        bool* aliveAfterDestroy = nullptr;
        void OnFrame(float) override {
            // Destroy only marks the object here. The line after it can still use this component,
            // and the child still gets its Frame entry in the same Step.
            Destroy(Object());
            *aliveAfterDestroy = Object().IsAlive() && IsAlive();
        }
    };
    bool aliveAfterDestroy = false;
    SceneObject& parent = scene().CreateObject("parent");
    // Must be set before the Step, as OnFrame writes through the pointer without a null check.
    parent.AddComponent<SelfDestroyer>().aliveAfterDestroy = &aliveAfterDestroy;
    SceneObject& child = scene().CreateObject("child", &parent.GetTransform());
    child.AddComponent<Recorder>(journal, "child");
    // The plain references dangle once the frame has ended, so the checks after the Step go
    // through handles.
    Ref<SceneObject> parentRef(parent);
    Ref<SceneObject> childRef(child);
    Step();
    EXPECT_TRUE(aliveAfterDestroy);  // the rest of the frame still sees it
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal, (Journal{"child.Create", "child.Activate", "child.FirstFrame", "child.Frame",
                                "child.Deactivate", "child.Destroy"}));
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

struct Gauge : Component {
    int reading = 7;
};

TEST(RefDeathTest, DereferencingAnEmptyHandleNamesItsType) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check is a debug build's";
#else
    const Ref<Gauge> empty;
    // The pattern leaves room before Gauge for whatever qualifies the type's name, such as its
    // namespace. Both ways of dereferencing are tried, since each is an operator of its own.
    EXPECT_DEATH((void)empty->reading, "empty Ref<.*Gauge>");
    EXPECT_DEATH((void)(*empty).reading, "empty Ref<.*Gauge>");
#endif
}

TEST_F(Lifecycle, DelayedDestructionCountsScaledTime) {
    SceneObject& object = scene().CreateObject("a");
    Ref<SceneObject> ref(object);
    // The delay is given before the time scale changes, yet the new scale governs it: each step of
    // 0.1 s counts as 0.05 s, so nine steps reach 0.45 and the tenth reaches 0.5.
    scene().Destroy(object, 0.5f);
    engine.SetTimeScale(0.5f);
    Step(9, 0.1f);  // 0.45 s of scaled time
    EXPECT_TRUE(ref);
    Step(1, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    SceneObject& object = scene().CreateObject("a");
    auto& first = object.AddComponent<Recorder>(journal, "first");
    object.AddComponent<Recorder>(journal, "second");
    Ref<Recorder> firstRef(first);
    // Given a component rather than its object, Destroy dooms that component alone. The second one
    // stays and is the single entry left in Components().
    Destroy(first);
    Step();
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(object.Components().size(), 1u);
    // Doomed components still live out the frame in which they were doomed.
    EXPECT_EQ(journal,
              (Journal{"first.Create", "first.Activate", "second.Create", "second.Activate",
                       "first.FirstFrame", "second.FirstFrame", "first.Frame", "second.Frame",
                       "first.Deactivate", "first.Destroy"}));
}

// A root whose creation step reads a value and a child that the recipe set up beforehand.
struct Holder : Component {
    int authored = 0;
    // Starts at -1 so that a creation step that never ran can be told from one that read the
    // default 0.
    int seenInCreate = -1;
    bool childSeen = false;
    // Both callbacks use this without a null check, so it has to be set before creation runs. The
    // recipe below sets it after AddComponent, which works because a template holds creation back.
    Journal* journal = nullptr;
    void OnCreate() override {
        seenInCreate = authored;
        // The recipe adds the child after this component, so the lookup succeeds only if creation
        // waits for the whole tree.
        childSeen = Object().GetComponentInChildren<Recorder>() != nullptr;
        journal->push_back("holder.Create");
    }
    void OnActivate() override { journal->push_back("holder.Activate"); }
};

// The recipe builds a root and a child, and Instantiate runs the callbacks once it has returned:
// both Create steps first, then both Activate steps. A component may therefore rely in OnCreate on
// values and children set up anywhere in the recipe.
TEST_F(Lifecycle, TemplateRunsAllCreationStepsBeforeAnyActivation) {
    Template recipe("Thing", [this](Scene& s, Transform* parent) -> SceneObject& {
        SceneObject& root = s.CreateObject("Thing", parent);
        auto& holder = root.AddComponent<Holder>();
        holder.journal = &journal;
        SceneObject& child = s.CreateObject("Part", &root.GetTransform());
        child.AddComponent<Recorder>(journal, "part");
        holder.authored = 7;  // set after AddComponent: creation must not have run yet
        return root;
    });
    SceneObject* built = recipe.Instantiate(scene(), Vector3{1, 2, 3}, math::kIdentity);
    ASSERT_NE(built, nullptr);
    const Holder* holder = built->GetComponent<Holder>();
    EXPECT_EQ(holder->seenInCreate, 7);
    EXPECT_TRUE(holder->childSeen);
    EXPECT_EQ(journal,
              (Journal{"holder.Create", "part.Create", "holder.Activate", "part.Activate"}));
    EXPECT_TRUE(math::Approximately(built->GetTransform().Position(), {1, 2, 3}));
    // A Template made without a recipe has nothing to build and yields null.
    EXPECT_EQ(Template{}.Instantiate(scene()), nullptr);
}

TEST_F(Lifecycle, FindComponentOfTypeSkipsInactiveObjectsAndDisabledComponents) {
    SceneObject& hidden = scene().CreateObject("hidden");
    hidden.AddComponent<Recorder>(journal, "hidden");
    hidden.SetActive(false);
    SceneObject& disabled = scene().CreateObject("disabled");
    disabled.AddComponent<Recorder>(journal, "disabled").SetEnabled(false);
    EXPECT_EQ(scene().FindComponentOfType<Recorder>(), nullptr);
    // Made last, so finding it shows that the two earlier Recorders were passed over.
    SceneObject& shown = scene().CreateObject("shown");
    auto& found = shown.AddComponent<Recorder>(journal, "shown");
    EXPECT_EQ(scene().FindComponentOfType<Recorder>(), &found);
    EXPECT_EQ(scene().FindComponentsOfType<Recorder>().size(), 1u);
}

TEST_F(Lifecycle, PauseAndQuitReachActiveComponentsAndSaveTheStore) {
    scene().CreateObject("a").AddComponent<Recorder>(journal, "a");
    // Drops the Create and Activate entries. The three notifications below reach the component
    // directly, without a Step.
    journal.clear();
    engine.Store().SetInt("k", 1);
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    engine.NotifyQuit();
    EXPECT_EQ(journal, (Journal{"a.Pause", "a.Unpause", "a.Quit"}));
    EXPECT_TRUE(engine.QuitRequested());
}

/// Notes each part of a frame it takes part in.
struct FramePart : Component {
    FramePart(Journal& j, std::string n) : journal(&j), name(std::move(n)) {}
    Journal* journal;
    std::string name;
    bool loadNext = false;
    void Note(const std::string& what) const { journal->push_back(name + "." + what); }
    void OnFirstFrame() override { Note("FirstFrame"); }
    void OnFrame(float) override {
        Note("Frame");
        // Reads the flag and clears it in one go, so the load is requested in one frame only.
        if (std::exchange(loadNext, false)) {
            GetEngine().LoadScene("Next");
        }
    }
    void OnDestroy() override { Note("Destroy"); }
    // A coroutine that suspends until the next frame and then leaves its entry, which shows where
    // in a frame routines resume.
    Routine AfterAFrame() {
        co_await NextFrame{};
        Note("Routine");
    }
};

// Writes its name when the engine calls its systems ahead of the components' logic. FramePhase
// gives its place among them.
struct JournalSystem : EngineSystem {
    JournalSystem(Journal& j, const char* n, int32_t p) : journal(&j), name(n), phase(p) {}
    Journal* journal;
    const char* name;
    int32_t phase;
    void BeforeLogic(float) override { journal->emplace_back(name); }
    int32_t FramePhase() const override { return phase; }
};

TEST_F(Lifecycle, OneFrameRunsItsPartsInTheDocumentedOrder) {
    // Physics is added before input, yet the journal expects input first: the phase decides, not
    // the order of adding.
    engine.AddSystem(std::make_unique<JournalSystem>(journal, "physics", EngineSystem::kPhysics));
    engine.AddSystem(std::make_unique<JournalSystem>(journal, "input", EngineSystem::kInput));
    engine.RegisterScene("Next", [this](Scene&) { journal.emplace_back("load"); });
    auto& old = scene().CreateObject("old").AddComponent<FramePart>(journal, "old");
    SceneObject& doomed = scene().CreateObject("doomed");
    doomed.AddComponent<FramePart>(journal, "doomed");
    // Uses up FirstFrame for "old" and "doomed", so that in the measured frame only "new" still
    // has one to run.
    Step(1, 0.1f);
    // Everything below comes due in the next frame.
    old.StartRoutine(old.AfterAFrame());
    // A delay of 0.05 s falls due within the 0.1 s step. The lambda holds a reference to the
    // component, which is still valid because the load destroys "old" after delayed calls have
    // run.
    old.InvokeAfter("Call", 0.05f, [&old] { old.Note("DelayedCall"); });
    old.loadNext = true;
    scene().CreateObject("new").AddComponent<FramePart>(journal, "new");
    Destroy(doomed);
    journal.clear();
    Step(1, 0.1f);
    // Systems come first, then FirstFrame, Frame in order of creation, routines and delayed calls.
    // The doomed object goes next, and only then does the scene load destroy the others and build
    // the new scene.
    EXPECT_EQ(journal, (Journal{"input", "physics", "new.FirstFrame", "old.Frame", "doomed.Frame",
                                "new.Frame", "old.Routine", "old.DelayedCall", "doomed.Destroy",
                                "old.Destroy", "new.Destroy", "load"}));
}

TEST(EngineStore, PausingAndQuittingWriteTheStoreToDisk) {
    const ScratchFolder scratch("ws-engine-store");
    const std::filesystem::path dir = scratch / "data";
    Log readerLog;
    readerLog.SetEchoLevel(LogLevel::Error);
    const auto onDisk = [&] {
        return PreferenceStore(readerLog, dir / "preferences.txt").GetInt("levelNumber", -1);
    };
    {
        EngineSettings settings;
        settings.dataDir = dir;
        settings.echoLevel = LogLevel::Error;
        Engine engine(settings);
        engine.Store().SetInt("levelNumber", 3);
        EXPECT_EQ(onDisk(), -1);  // a change alone stays in memory
        engine.NotifyPause(true);
        EXPECT_EQ(onDisk(), 3);
        engine.NotifyPause(false);
        engine.Store().SetInt("levelNumber", 4);
        engine.NotifyQuit();
        EXPECT_EQ(onDisk(), 4);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
