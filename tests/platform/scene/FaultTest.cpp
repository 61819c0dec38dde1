/*
 * Checks that an exception thrown from a component's hook, routine or delayed call is caught by
 * the engine, logged once with its source, and does not cut the frame short. The scene is built
 * anew for each case, with a Bomb set to throw from one place, a witness that counts frames and an
 * object due to be destroyed.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

enum class Where { FirstFrame, Frame, Routine, DelayedCall, Destroy };

/// Throws from one place of its life.
struct Bomb : Component {
    Where where = Where::Frame;
    explicit Bomb(Where w) : where(w) {}

    void OnFirstFrame() override {
        switch (where) {
            case Where::FirstFrame:
                throw std::runtime_error("boom");
            case Where::Routine:
                StartRoutine(Fuse());
                break;
            case Where::DelayedCall:
                InvokeAfter("Blow", 0.05f, [] { throw std::runtime_error("boom"); });
                break;
            default:
                break;
        }
    }
    void OnFrame(float) override {
        ++frames;
        if (where == Where::Frame && frames == 2) {
            throw std::runtime_error("boom");
        }
        // Destroys itself in a running frame, so that OnDestroy throws while the test is watching;
        // if the next load tore it down instead, the Clear after that load would wipe the error.
        if (where == Where::Destroy && frames == 2) {
            Destroy(Object());
        }
    }
    void OnDestroy() override {
        if (where == Where::Destroy) {
            throw std::runtime_error("boom");
        }
    }
    Routine Fuse() {
        // StartRoutine runs the first step itself, so without this wait the throw would happen
        // during OnFirstFrame and not in a later resume.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    int frames = 0;
};

using FaultTest = EngineFixture;

TEST_F(FaultTest, ExceptionIsLoggedWithItsComponentAndTheFrameGoesOn) {
    const struct {
        Where where;
        const char* hook;
    } cases[] = {
        {Where::FirstFrame, "OnFirstFrame"}, {Where::Frame, "OnFrame"},
        {Where::Routine, "routine"},         {Where::DelayedCall, "delayed call 'Blow'"},
        {Where::Destroy, "OnDestroy"},
    };
    Where where = Where::Frame;
    Recorder* witness = nullptr;
    Ref<SceneObject> doomed;
    // Runs at every load and reads where by reference, so the case must be set before LoadScene;
    // witness and doomed are pointed at the new scene's objects each time.
    engine.RegisterScene("Case", [&](Scene& s) {
        witness = &s.CreateObject("witness").AddComponent<Recorder>(journal, "w");
        s.CreateObject("bomb").AddComponent<Bomb>(where);
        doomed = &s.CreateObject("doomed");
        s.Destroy(*doomed, 0.15f);  // due in the frame of the fault
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hook);
        where = c.where;
        engine.LoadScene("Case");  // a fresh scene for each case
        engine.GetLog().Clear();
        for (int frame = 0; frame < 4; ++frame) {
            EXPECT_NO_THROW(engine.Step(0.1f));
        }
        EXPECT_FALSE(engine.InFrame());
        EXPECT_EQ(witness->frames, 4);  // every frame ran to its end
        EXPECT_FALSE(doomed);           // and its end-of-frame destruction happened
        const std::vector<std::string> errors = engine.GetLog().Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.hook), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("Bomb"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("'bomb'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("boom"), std::string::npos) << errors[0];
    }
}

}  // namespace
