#include "platform/desktop/RumbleHaptics.h"

#include <SDL2/SDL.h>

void RumbleHaptics::Open() {
    if (!opened_) {
        opened_ = true;
        ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
}

RumbleHaptics::~RumbleHaptics() {
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
    }
    if (ready_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool RumbleHaptics::FindController() {
    if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_TRUE) {
        return true;
    }
    // An unplugged controller leaves a non-null handle behind, which is closed before searching
    // for another.
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            SDL_GameController* candidate = SDL_GameControllerOpen(i);
            if (candidate != nullptr && SDL_GameControllerHasRumble(candidate) == SDL_TRUE) {
                controller_ = candidate;
                return true;
            }
            if (candidate != nullptr) {
                SDL_GameControllerClose(candidate);
            }
        }
    }
    return false;
}

void RumbleHaptics::ImpactMedium() {
    Open();
    if (ready_ && FindController()) {
        SDL_GameControllerRumble(controller_, 0x7000, 0x7000, 40);
    }
}
