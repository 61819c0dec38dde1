#include "platform/web/TouchMouseFilter.h"

#include <SDL2/SDL.h>

bool TouchMouseFilter::Accept(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return false;  // made up from the mouse, which is reported as itself
            }
            lastTouchMs_ = event.tfinger.timestamp;
            sawPress_ = sawPress_ || event.type == SDL_FINGERDOWN;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                return true;  // the window ignores these itself
            }
            if (lastTouchMs_ && event.button.timestamp - *lastTouchMs_ < kEchoMs) {
                return false;
            }
            sawPress_ = sawPress_ || event.type == SDL_MOUSEBUTTONDOWN;
            return true;
        default:
            return true;
    }
}

void TouchMouseFilter::Install(TouchMouseFilter& filter) {
    // Mouse presses are the mouse; the filter drops any touch still made up from one.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetEventFilter(
        [](void* self, SDL_Event* event) -> int {
            return static_cast<TouchMouseFilter*>(self)->Accept(*event) ? 1 : 0;
        },
        &filter);
}
