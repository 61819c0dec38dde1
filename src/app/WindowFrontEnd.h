#pragma once

#include <functional>

#include "app/CommandLine.h"

class Engine;

/// Plays the game in a window: opens it with its GL context, the renderer, sound and rumble,
/// then runs `start` (which loads the first scene) and the frame loop until the game ends,
/// calling `autosave` (if given) every 30 s of wall-clock time. Returns the process's exit code
/// (2 for a size the renderer cannot draw).
int RunWindow(Engine& engine, const AppOptions& options, const std::function<void()>& start,
              const std::function<void()>& autosave = {});
