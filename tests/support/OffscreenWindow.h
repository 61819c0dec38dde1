#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/desktop/Window.h"

/// A hidden 540 x 960 window with a GL context, drawn offscreen: no display needed. Null, with
/// `error` saying why, when it cannot open.
inline std::unique_ptr<Window> OpenOffscreenWindow(std::string* error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    WindowSettings settings;
    settings.visible = false;
    return Window::Open(settings, error);
}
