#pragma once

#include <functional>

class Engine;
class GlRenderer;
class Window;

/// One frame of the windowed game, the same on the desktop and in the browser: the window's
/// events, then `step` (which measures the frame and steps the game; false ends the run), then
/// the picture, not yet presented. False once the game should end: the window was closed,
/// `step` said so, or the game asked to quit during the step.
bool StepFrame(Engine& engine, Window& window, GlRenderer& renderer,
               const std::function<bool()>& step);
