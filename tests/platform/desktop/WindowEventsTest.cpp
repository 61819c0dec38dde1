// The window's events as the engine hears them, fed through SDL's own event queue.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/ui/KeyShortcut.h"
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

TEST_F(WindowEvents, LeavingPausesOnceAndTheGameStandsUntilAKeyWakesIt) {
    Step(3, 1.0f / 60.0f);
    const FrameClock before = engine.Clock();
    journal.clear();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(window->PumpEvents(engine));
    EXPECT_EQ(journal, (std::vector<std::string>{"game.Pause"}));
    EXPECT_EQ(engine.GetPauseCause(), PauseCause::Away);
    // Back in front, the pause screen waits for the player.
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(window->PumpEvents(engine));
    Step(30, 1.0f / 60.0f);  // no frame of the game: the listener hears none
    EXPECT_EQ(engine.Clock().time, before.time);
    EXPECT_EQ(engine.Clock().frameCount, before.frameCount);
    EXPECT_EQ(journal, (std::vector<std::string>{"game.Pause"}));
    PushKey(SDLK_SPACE);
    EXPECT_TRUE(window->PumpEvents(engine));
    EXPECT_EQ(journal, (std::vector<std::string>{"game.Pause", "game.Unpause"}));
    Step(1, 1.0f / 60.0f);
    EXPECT_EQ(engine.Clock().frameCount, before.frameCount + 1);
}

TEST_F(WindowEvents, AWatchedRunGoesOnBehindOtherWindows) {
    window->SetPauseWhenAway(false);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(window->PumpEvents(engine));
    EXPECT_FALSE(engine.Paused());
    EXPECT_TRUE(journal.empty());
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

TEST_F(WindowEvents, EscOrPPausesForTheMenuAndAKeyResumesWithoutQuitting) {
    const SDL_Keycode keys[][2] = {{SDLK_ESCAPE, SDLK_ESCAPE}, {SDLK_p, SDLK_p}, {SDLK_p, SDLK_m}};
    for (const auto& [key, again] : keys) {
        journal.clear();
        PushKey(key);
        EXPECT_TRUE(window->PumpEvents(engine));
        EXPECT_EQ(engine.GetPauseCause(), PauseCause::Menu);
        // Leaving and coming back keeps the menu's pause what it was.
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        EXPECT_TRUE(window->PumpEvents(engine));
        EXPECT_EQ(engine.GetPauseCause(), PauseCause::Menu);
        PushKey(again);  // resumes, and does nothing else
        EXPECT_TRUE(window->PumpEvents(engine));
        EXPECT_FALSE(engine.Paused());
        EXPECT_FALSE(engine.QuitRequested());
        EXPECT_EQ(journal, (std::vector<std::string>{"game.Pause", "game.Unpause"}));
    }
}

TEST_F(WindowEvents, AKeyPressesItsControlOnceAndItsRepeatsDoNothing) {
    scene().CreateObject("router").AddComponent<EventRouter>();
    SceneObject& buttonObject = Element("button", {200.0f, -300.0f}, {100.0f, 100.0f});
    AddImage(buttonObject, {1, 1, 1, 1});
    buttonObject.AddComponent<KeyShortcut>(Key::Digit2);
    struct Counter {
        int clicks = 0;
        void Clicked() { ++clicks; }
    } counter;
    buttonObject.AddComponent<Button>().onClick.Subscribe(&counter, &Counter::Clicked);
    Step();
    PushKey(SDLK_2);
    SDL_Event held{};
    held.type = SDL_KEYDOWN;
    held.key.keysym.sym = SDLK_2;
    held.key.repeat = 1;
    SDL_PushEvent(&held);
    SDL_PushEvent(&held);
    PushKey(SDLK_3);  // no control has it
    ASSERT_TRUE(window->PumpEvents(engine));
    Step();
    EXPECT_EQ(counter.clicks, 1);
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
