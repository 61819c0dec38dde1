#pragma once

#include <functional>

#include "app/CommandLine.h"

class Engine;
class PlaySession;

/// Plays the game in a window: opens it with its GL context, the renderer, sound and rumble,
/// then runs `start` (which loads the first scene) and the frame loop, each frame through
/// `session`, until the game ends (or the replay does). Returns the process's exit code.
int RunWindow(Engine& engine, const AppOptions& options, const std::function<void()>& start,
              PlaySession& session);
