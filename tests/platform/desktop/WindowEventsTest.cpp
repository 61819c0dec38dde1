// The window's events as the engine hears them, fed through SDL's own event queue.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/ui/UiFixture.h"
#include "support/OffscreenWindow.h"

namespace {

// Opens an offscreen window and puts a recorder in the scene. Tests push SDL events into the
// queue, have PumpEvents pass them to the engine, then compare the journal.
class WindowEvents : public UiFixture {
  protected:
    void SetUp() override {
        std::string error;
        window = OpenOffscreenWindow(&error);
        ASSERT_NE(window, nullptr) << error;
        scene().CreateObject("listener").AddComponent<Recorder>(journal, "game");
        // Drops anything written while the listener was being set up, so tests can compare the
        // whole journal.
        journal.clear();
    }

    static void PushWindowEvent(Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        // SDL copies the event into its queue, so a local one is enough.
        SDL_PushEvent(&e);
    }

    // SDL measures y downwards from the top edge, unlike the UI positions used for elements.
    static void PushMouse(Uint32 type, int x, int yFromTop) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = yFromTop;
        SDL_PushEvent(&e);
    }

    static void PushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<Window> window;
};

TEST_F(WindowEvents, LosingFocusOrMinimisingPausesOnceAndComingBackResumes) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Minimising while already out of focus must not pause a second time; the same holds for the
    // two events that bring the window back.
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(window->PumpEvents(engine));
    EXPECT_EQ(journal, (std::vector<std::string>{"game.Pause"}));
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(window->PumpEvents(engine));
    EXPECT_EQ(journal, (std::vector<std::string>{"game.Pause", "game.Unpause"}));
}

TEST_F(WindowEvents, ClosingTheWindowQuits) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A quit shows in three places: the false result, the engine's flag and the listener's
    // journal.
    EXPECT_FALSE(window->PumpEvents(engine));
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(journal, (std::vector<std::string>{"game.Quit"}));
}

TEST_F(WindowEvents, EscQuits) {
    PushKey(SDLK_ESCAPE);
    EXPECT_FALSE(window->PumpEvents(engine));
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(WindowEvents, AMouseClickReachesTheButtonUnderIt) {
    scene().CreateObject("router").AddComponent<EventRouter>();
    // A position of 600 is 300 pixels, so two units make a pixel and the 200-unit height covers
    // 100 pixels.
    SceneObject& buttonObject = Element("button", {0.0f, 600.0f}, {300.0f, 200.0f});
    AddImage(buttonObject, {1, 1, 1, 1});
    struct Counter {
        int clicks = 0;
        void Clicked() { ++clicks; }
    } counter;
    buttonObject.AddComponent<Button>().onClick.Subscribe(&counter, &Counter::Clicked);
    const int& clicks = counter.clicks;
    // The button sits 300 pixels above the centre: 180 from the top of a 960-pixel window.
    PushMouse(SDL_MOUSEBUTTONDOWN, 270, 180);
    // Releasing two pixels away from the press, still over the button, counts as a click.
    PushMouse(SDL_MOUSEBUTTONUP, 272, 182);
    ASSERT_TRUE(window->PumpEvents(engine));
    Step();
    EXPECT_EQ(clicks, 1);
    // 960 - 180 = 780, so a y taken without flipping would wrongly hit the button here.
    PushMouse(SDL_MOUSEBUTTONDOWN, 270, 780);  // the same height from the bottom: no button
    PushMouse(SDL_MOUSEBUTTONUP, 270, 780);
    ASSERT_TRUE(window->PumpEvents(engine));
    Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
