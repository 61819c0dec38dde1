#include "app/WindowFrontEnd.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/FramePacer.h"
#include "app/FrameStep.h"
#include "app/PlaySession.h"
#include "app/QuitSignals.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/RumbleHaptics.h"
#include "platform/desktop/Window.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/TextCache.h"
#include "platform/scene/Engine.h"

namespace {

constexpr float kSimulatedFrame = 1.0f / 60.0f;
/// Wall-clock time between autosaves: what a crash or a power cut can lose at most.
constexpr std::chrono::seconds kAutosaveInterval{30};

bool SaveScreenshot(Engine& engine, const GlRenderer& renderer, const Window& window,
                    const std::string& path) {
    std::string error;
    const std::vector<uint8_t> pixels = renderer.ReadPixels(window.Width(), window.Height());
    if (!WritePng(path, window.Width(), window.Height(), pixels, &error)) {
        engine.GetLog().Error(error);
        return false;
    }
    engine.GetLog().Info("wrote " + path + " (" + std::to_string(window.Width()) + "x" +
                         std::to_string(window.Height()) + ")");
    return true;
}

}  // namespace

int RunWindow(Engine& engine, const AppOptions& options, const std::function<void()>& start,
              PlaySession& session, const std::function<void()>& autosave, WindowTool* tool) {
    Log& log = engine.GetLog();
    std::string error;
    std::string font = TextCache::FindFont(options.font, &error);
    if (font.empty() && !options.font.empty()) {
        std::fprintf(stderr, "whirlslap: --font: %s\n", error.c_str());
        return 2;
    }
    if (font.empty()) {
        log.Warning(error + "; text is not drawn");
    } else if (!TextCache::CanOpen(font, &error)) {
        if (!options.font.empty()) {
            std::fprintf(stderr, "whirlslap: --font: %s\n", error.c_str());
            return 2;
        }
        log.Warning(error + "; text is not drawn");
        font.clear();
    }

    WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    std::unique_ptr<Window> window = Window::Open(settings, &error);
    if (window == nullptr) {
        log.Error(error);
        return 1;
    }
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(font, &error);
    if (renderer == nullptr) {
        log.Error("cannot draw: " + error);
        return 1;
    }
    const int32_t maxSide = renderer->MaxSide();
    if (window->Width() > maxSide || window->Height() > maxSide) {
        std::fprintf(stderr,
                     "whirlslap: --size: the window would be %dx%d pixels; the renderer draws at "
                     "most %d a side\n",
                     window->Width(), window->Height(), maxSide);
        return 2;
    }
    log.Info("drawing with " + renderer->Description() + " through the " + window->VideoDriver() +
             " video driver");
    if (window->Offscreen() && options.screenshot.empty()) {
        log.Warning(
            "no display: the window is drawn offscreen and nobody sees it (--headless runs "
            "without one)");
    }
    if (auto audio = MixerAudio::Open(&error)) {
        engine.SetAudio(std::move(audio));
    } else {
        log.Warning("no sound device (" + error + "): the game runs silent");
    }
    engine.SetHaptics(std::make_unique<RumbleHaptics>());
    engine.SetScreenSize(window->Width(), window->Height());
    if (tool != nullptr) {
        tool->Attach(*window);
    }
    start();

    using Clock = FramePacer::Clock;
    FramePacer pacer(Clock::now());
    // Without vsync nothing would hold the loop back; a counted run is a simulation and runs
    // as fast as it can.
    const bool paced = !window->Vsync() && !options.frames;
    auto nextAutosave = Clock::now() + kAutosaveInterval;
    FrameTimes times;
    for (int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (QuitSignalled()) {
            engine.NotifyQuit();
            break;
        }
        Clock::time_point now;
        const auto frameStart = Clock::now();
        const auto step = [&] {
            // A counted run is a simulation: every frame has the same length, so it replays.
            now = Clock::now();
            const float real = pacer.Measure(now);
            const bool more = session.Step(options.frames ? kSimulatedFrame : real);
            times.step = std::chrono::duration<double>(Clock::now() - now).count();
            return more;  // false: the replay is over
        };
        if (!StepFrame(engine, *window, *renderer, step)) {
            break;
        }
        if (tool != nullptr) {
            tool->Draw(times);
            times.rest =
                std::chrono::duration<double>(Clock::now() - frameStart).count() - times.step;
        }
        if (!options.screenshot.empty() && options.frames && frame + 1 == *options.frames &&
            !SaveScreenshot(engine, *renderer, *window, options.screenshot)) {
            engine.NotifyQuit();
            return 1;
        }
        window->Present();
        if (autosave && now >= nextAutosave) {
            autosave();
            nextAutosave = now + kAutosaveInterval;
        }
        if (paced) {
            std::this_thread::sleep_until(pacer.Next(Clock::now()));
        }
    }
    if (!engine.QuitRequested()) {
        engine.NotifyQuit();
    }
    return 0;
}
