#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;
class Engine;

struct WindowSettings {
    int32_t width = 540;
    int32_t height = 960;
    std::string title = "Whirlslap";
    bool visible = true;
    int32_t iconSize = 0;       ///< pixels a side of `icon`
    std::vector<uint8_t> icon;  ///< RGBA rows from the top, straight alpha; empty: no icon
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
    /// Shows `rgba` (`size` pixels a side, as `WindowSettings::icon`) as the window's icon in
    /// the desktop's task bar and switcher; a picture of the wrong size is ignored.
    void SetIcon(int32_t size, const std::vector<uint8_t>& rgba);
    /// The video driver has no display (offscreen rendering).
    bool Offscreen() const { return offscreen_; }
    /// Present() waits for the display's refresh.
    bool Vsync() const { return vsync_; }
    const std::string& VideoDriver() const { return driver_; }

    /// Hands the window's events to the engine: closing quits; losing focus or being minimised
    /// pauses (unless SetPauseWhenAway(false)); P or Esc pauses for the settings panel; while
    /// paused, a key resumes and does nothing else (a click reaches the pause screen or the
    /// panel, which resume);
    /// mouse and touch presses and the game's keys go to the UI (a held key's repeats do
    /// nothing); F11 switches full screen; a new size becomes the screen size. False once the
    /// game should end.
    bool PumpEvents(Engine& engine);
    /// Whether leaving the window pauses the game: not for a counted run or a demo, which are
    /// watched, not played.
    void SetPauseWhenAway(bool pause) { pauseWhenAway_ = pause; }
    /// Blocks until an event is waiting or `milliseconds` have passed, and leaves it queued for
    /// PumpEvents. True when one is waiting. A paused game waits here instead of drawing.
    bool WaitForEvent(int32_t milliseconds);
    /// Full screen at the desktop's size, or back to the window it was.
    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const;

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
    bool pauseWhenAway_ = true;
    std::string driver_;
    std::function<bool(const SDL_Event&)> filter_;
};
