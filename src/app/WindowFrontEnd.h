#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/CommandLine.h"

class Engine;
class PlaySession;

/// The picture the desktop shows for the window: `size` pixels a side, RGBA rows from the top.
struct WindowIcon {
    int32_t size = 0;
    std::vector<uint8_t> rgba;  ///< empty: the desktop's own default
};

/// Plays the game in a window: opens it with its GL context, the renderer, sound and rumble,
/// shows `icon` for it, then runs `start` (which loads the first scene) and the frame loop, each
/// frame through `session`, until the game ends (or the replay does), calling `autosave` (if given)
/// every 30 s of wall-clock time. Returns the process's exit code (2 for a size the renderer cannot
/// draw).
int RunWindow(Engine& engine, const AppOptions& options, const std::function<void()>& start,
              PlaySession& session, const WindowIcon& icon = {},
              const std::function<void()>& autosave = {});
