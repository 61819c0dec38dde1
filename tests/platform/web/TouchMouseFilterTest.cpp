/*
 * Feeds hand-made SDL events to TouchMouseFilter and checks which of them it accepts, so that a
 * press reported both as touch and as mouse counts once. The verdict on a mouse press depends on
 * the touches before it, so each case starts with a new filter and sends its events in time order.
 */
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/web/TouchMouseFilter.h"

namespace {

// The default touch id merely has to differ from SDL_MOUSE_TOUCHID, which marks touches that SDL
// makes from a mouse.
SDL_Event Finger(Uint32 type, Uint32 ms, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.timestamp = ms;
    e.tfinger.touchId = touch;
    return e;
}

SDL_Event Mouse(Uint32 type, Uint32 ms, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.timestamp = ms;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    return e;
}

TEST(TouchMouseFilter, EachPressReachesTheGameOnce) {
    struct Step {
        SDL_Event event;
        bool accepted;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The echo press comes 10 ms after the finger lifts, at 170 against 160, and is refused. The
    // last case waits exactly kEchoMs after lifting, so a press right at that bound already counts
    // as real.
    const Case cases[] = {
        {"a mouse click",
         {{Mouse(SDL_MOUSEBUTTONDOWN, 100), true}, {Mouse(SDL_MOUSEBUTTONUP, 150), true}}},
        {"a tap and the browser's mouse echo of it",
         {{Finger(SDL_FINGERDOWN, 100), true},
          {Finger(SDL_FINGERUP, 160), true},
          {Mouse(SDL_MOUSEBUTTONDOWN, 170), false},
          {Mouse(SDL_MOUSEBUTTONUP, 171), false}}},
        {"a tap and SDL's own mouse press made from it (the window drops those)",
         {{Finger(SDL_FINGERDOWN, 100), true},
          {Mouse(SDL_MOUSEBUTTONDOWN, 100, SDL_TOUCH_MOUSEID), true}}},
        {"a click and SDL's touch made from it",
         {{Mouse(SDL_MOUSEBUTTONDOWN, 100), true},
          {Finger(SDL_FINGERDOWN, 100, SDL_MOUSE_TOUCHID), false},
          {Finger(SDL_FINGERUP, 140, SDL_MOUSE_TOUCHID), false},
          {Mouse(SDL_MOUSEBUTTONUP, 140), true}}},
        {"a real click well after a tap",
         {{Finger(SDL_FINGERDOWN, 100), true},
          {Finger(SDL_FINGERUP, 150), true},
          {Mouse(SDL_MOUSEBUTTONDOWN, 150 + TouchMouseFilter::kEchoMs), true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchMouseFilter filter;
        for (const Step& step : c.steps) {
            EXPECT_EQ(filter.Accept(step.event), step.accepted)
                << "event at " << step.event.common.timestamp;
        }
    }
}

TEST(TouchMouseFilter, OnlyAPressThatGoesThroughCountsForTheSound) {
    TouchMouseFilter filter;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_TRUE(filter.Accept(motion));
    // A refused press must leave SawPress() false; only the accepted one below may set it.
    EXPECT_FALSE(filter.Accept(Finger(SDL_FINGERDOWN, 10, SDL_MOUSE_TOUCHID)));
    EXPECT_FALSE(filter.SawPress());
    EXPECT_TRUE(filter.Accept(Finger(SDL_FINGERDOWN, 20)));
    EXPECT_TRUE(filter.SawPress());
}

}  // namespace
