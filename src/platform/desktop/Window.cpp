#include "platform/desktop/Window.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <SDL2/SDL.h>

#include "platform/scene/Engine.h"
#include "platform/ui/Key.h"
#include "platform/ui/UiSystem.h"

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    w->driver_ = driver != nullptr ? driver : "";
    w->offscreen_ = w->driver_ == "offscreen" || w->driver_ == "dummy";
#ifdef __EMSCRIPTEN__
    // The browser's WebGL 2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (w->window_ == nullptr) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->SetIcon(settings.iconSize, settings.icon);
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_ == nullptr) {
        *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    w->vsync_ = !w->offscreen_ && SDL_GL_SetSwapInterval(1) == 0;
    if (!w->vsync_) {
        SDL_GL_SetSwapInterval(0);
    }
    return w;
}

void Window::SetIcon(int32_t size, const std::vector<uint8_t>& rgba) {
    if (size <= 0 || rgba.size() != static_cast<size_t>(size) * static_cast<size_t>(size) * 4) {
        return;
    }
    // The surface only borrows the pixels; the window keeps its own copy of the icon.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }
}

Window::~Window() {
    // The context goes before the window it was created for. Either can be null when Open stopped
    // halfway.
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int32_t Window::Width() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int32_t Window::Height() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

bool Window::WaitForEvent(int32_t milliseconds) {
    // Without an event to fill in SDL leaves the event in the queue.
    return SDL_WaitEventTimeout(nullptr, milliseconds) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::Fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

namespace {

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::Digit1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::Digit2;
        case SDLK_3:
        case SDLK_KP_3:
            return Key::Digit3;
        case SDLK_4:
        case SDLK_KP_4:
            return Key::Digit4;
        case SDLK_m:
            return Key::M;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_p:
            return Key::P;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool Window::PumpEvents(Engine& engine) {
    // Mouse positions are in window points, which differ from pixels on dense screens.
    int pointsW = 1;
    int pointsH = 1;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    int pixelsW = 1;
    int pixelsH = 1;
    SDL_GL_GetDrawableSize(window_, &pixelsW, &pixelsH);
    const auto width = static_cast<float>(pixelsW);
    const auto height = static_cast<float>(pixelsH);
    const float scaleX = width / static_cast<float>(std::max(1, pointsW));
    const float scaleY = height / static_cast<float>(std::max(1, pointsH));
    UiSystem& ui = UiSystem::Of(engine);
    // Presses go to the UI even while paused: the pause screen covers the game's controls and
    // resumes on a click, and its menu answers clicks.
    const auto pointer = [&](PointerEvent::Kind kind, float x, float y) {
        ui.QueuePointer({kind, {x, height - y}});
    };
    const auto key = [&](Key pressed) {
        if (pressed == Key::F11) {
            SetFullscreen(!Fullscreen());
            return;
        }
        switch (engine.GetPauseCause()) {
            case PauseCause::Away:
            case PauseCause::Menu:
                engine.Resume();  // a key only wakes the game
                return;
            case PauseCause::None:
                if (pressed == Key::P || pressed == Key::Escape) {
                    engine.Pause(PauseCause::Menu);
                } else {
                    ui.QueueKey(pressed);
                }
                return;
        }
    };

    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (filter_ && e.type != SDL_QUIT && filter_(e)) {
            continue;
        }
        switch (e.type) {
            case SDL_QUIT:
                engine.NotifyQuit();
                return false;
            case SDL_KEYDOWN:
                // A held key repeats; one press is one press.
                if (e.key.repeat == 0) {
                    if (const std::optional<Key> pressed = KeyOf(e.key.keysym.sym)) {
                        key(*pressed);
                    }
                }
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // A pause for the panel stays one: the panel is still open on return.
                        if (pauseWhenAway_ && !engine.Paused()) {
                            engine.Pause(PauseCause::Away);
                        }
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches also arrive as made-up mouse presses; they are taken as touches.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down
                                                          : PointerEvent::Kind::Up,
                            static_cast<float>(e.button.x) * scaleX,
                            static_cast<float>(e.button.y) * scaleY);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
                pointer(
                    e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                    e.tfinger.x * width, e.tfinger.y * height);
                break;
            default:
                break;
        }
    }
    engine.SetScreenSize(Width(), Height());  // after the events: a resize counts at once
    return true;
}
