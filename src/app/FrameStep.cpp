#include "app/FrameStep.h"

#include "platform/desktop/Window.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/scene/Engine.h"

bool StepFrame(Engine& engine, Window& window, GlRenderer& renderer,
               const std::function<float()>& frameTime) {
    if (!window.PumpEvents(engine)) {
        return false;
    }
    engine.Step(frameTime());
    if (engine.QuitRequested()) {
        return false;
    }
    renderer.Render(engine, window.Width(), window.Height());
    return true;
}
