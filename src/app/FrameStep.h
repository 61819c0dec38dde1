#pragma once

#include <functional>

class Engine;
class GlRenderer;
class Window;

/// One frame of the windowed game, the same on the desktop and in the browser: the window's
/// events, a step of the time `frameTime` gives (asked after the events, so that it ends now),
/// and the picture, not yet presented. False once the game should end: the window was closed,
/// or the game asked to quit during the step.
bool StepFrame(Engine& engine, Window& window, GlRenderer& renderer,
               const std::function<float()>& frameTime);
