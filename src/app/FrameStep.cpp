/*
 * Runs one frame in a fixed order of events, step and picture, and draws nothing once any of them
 * ends the run.
 */
#include "app/FrameStep.h"

#include "platform/desktop/Window.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/scene/Engine.h"

bool StepFrame(Engine& engine, Window& window, GlRenderer& renderer,
               const std::function<bool()>& step) {
    if (!window.PumpEvents(engine)) {
        return false;
    }
    if (!step() || engine.QuitRequested()) {
        return false;
    }
    renderer.Render(engine, window.Width(), window.Height());
    return true;
}
