#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/CommandLine.h"

class Engine;
class PlaySession;
class Window;

/// How long the last frame's parts took, in seconds of wall-clock time.
struct FrameTimes {
    double step = 0.0;  ///< the game's step: input, physics, logic
    double rest = 0.0;  ///< the window's events and the drawing
};

/// A tool drawn over the game in the window (the tuning overlay): it may claim the window's
/// events before the game sees them, and draws after the game, before the picture is saved or
/// presented.
class WindowTool {
  public:
    virtual ~WindowTool() = default;
    /// Once, when the window is open and its GL context current.
    virtual void Attach(Window& window) = 0;
    /// Every frame, after the game's picture; `times` holds this frame's step and the previous
    /// frame's rest.
    virtual void Draw(const FrameTimes& times) = 0;
};

/// The picture the desktop shows for the window: `size` pixels a side, RGBA rows from the top.
struct WindowIcon {
    int32_t size = 0;
    std::vector<uint8_t> rgba;  ///< empty: the desktop's own default
};

/// Plays the game in a window: opens it with its GL context, shows the picture `icon` gives
/// for it (asked for once the window is open, so that it can be painted meanwhile), opens the
/// renderer, sound and rumble, then runs `start` (which loads the first scene) and the frame loop, each
/// frame through `session`, until the game ends (or the replay does), calling `autosave` (if
/// given) every 30 s of wall-clock time, with `tool` (if given) over the game. Returns the
/// process's exit code (2 for a size the renderer cannot draw).
int RunWindow(Engine& engine, const AppOptions& options, const std::function<void()>& start,
              PlaySession& session, const std::function<WindowIcon()>& icon = {},
              const std::function<void()>& autosave = {}, WindowTool* tool = nullptr);
