#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;
class Engine;

struct WindowSettings {
    int32_t width = 540;
    int32_t height = 960;
    std::string title = "Whirlslap";
    bool visible = true;
};

/// A resizable SDL window with an OpenGL 3.3 core context, current on this thread. Vsync is on
/// when there is a real display that offers it; otherwise (the offscreen video driver has no
/// display) presenting does not wait and the front end paces the frames itself.
class Window {
  public:
    /// Null, with `error` saying why, when there is no video driver or no GL 3.3 core context.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Drawable size in pixels.
    int32_t Width() const;
    int32_t Height() const;
    void Present();
    /// The video driver has no display (offscreen rendering).
    bool Offscreen() const { return offscreen_; }
    /// Present() waits for the display's refresh.
    bool Vsync() const { return vsync_; }
    const std::string& VideoDriver() const { return driver_; }

    /// Hands the window's events to the engine: closing quits; losing focus or being minimised
    /// pauses, and coming back resumes; mouse and touch presses go to the UI; Esc quits; a new
    /// size becomes the screen size. False once the game should end.
    bool PumpEvents(Engine& engine);

    /// Shows every event to `filter` first (a tool drawn over the game); an event it answers
    /// true for is its own and the game never sees it. Empty: none.
    void SetEventFilter(std::function<bool(const SDL_Event&)> filter) {
        filter_ = std::move(filter);
    }
    /// For a tool that draws with the window's own GL context.
    SDL_Window* Handle() const { return window_; }
    void* GlContext() const { return context_; }

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool vsync_ = false;
    bool paused_ = false;
    std::string driver_;
    std::function<bool(const SDL_Event&)> filter_;
};
