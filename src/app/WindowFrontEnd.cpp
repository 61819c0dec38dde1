#include "app/WindowFrontEnd.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/FramePacer.h"
#include "app/FrameStep.h"
#include "app/PlaySession.h"
#include "app/QuitSignals.h"
#include "app/SceneScale.h"
#include "platform/audio/AudioSystem.h"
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
/// Longest a paused window sleeps between looks at the quit signals and the autosave, ms.
constexpr int32_t kPausedWait = 250;

bool SaveScreenshot(Engine& engine, const GlRenderer& renderer, const Window& window,
                    const std::string& path) {
    std::string error;
    if (!renderer.WriteFrame(path, window.Width(), window.Height(), &error)) {
        engine.GetLog().Error(error);
        return false;
    }
    engine.GetLog().Info("wrote " + path + " (" + std::to_string(window.Width()) + "x" +
                         std::to_string(window.Height()) + ")");
    return true;
}

}  // namespace

int RunWindow(Engine& engine, const AppOptions& options, const std::function<void()>& start,
              PlaySession& session, const std::function<WindowIcon()>& icon,
              const std::function<void()>& autosave, WindowTool* tool) {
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
    if (icon) {
        const WindowIcon picture = icon();
        window->SetIcon(picture.size, picture.rgba);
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
    MixerAudio* sound = nullptr;  // the engine's until the process ends
    if (auto audio = MixerAudio::Open(&error)) {
        sound = audio.get();
        AudioSystem::Of(engine).SetOutput(std::move(audio));
    } else {
        log.Warning("no sound device (" + error + "): the game runs silent");
    }
    auto haptics = std::make_unique<RumbleHaptics>();
    RumbleHaptics* rumble = haptics.get();  // the engine's until the process ends
    engine.SetHaptics(std::move(haptics));
    // A counted run, a demo and a replay are watched, not played: they go on behind other
    // windows.
    window->SetPauseWhenAway(!options.frames && !options.autoplay && !session.Replaying());
    engine.SetScreenSize(window->Width(), window->Height());
    if (tool != nullptr) {
        tool->Attach(*window);
    }
    start();

    using Clock = FramePacer::Clock;
    FramePacer pacer(Clock::now());
    SceneScale sceneScale(options, engine);
    float lastWork = 0.0f;  // seconds the last frame took, not counting the wait for the next
    const Clock::time_point firstFrame = Clock::now();
    int64_t drawn = 0;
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
        // A paused game sleeps until something happens, and draws only then.
        if (engine.Paused() && !options.frames && !session.Replaying()) {
            const bool woken = window->WaitForEvent(kPausedWait);
            if (autosave && Clock::now() >= nextAutosave) {
                autosave();
                nextAutosave = Clock::now() + kAutosaveInterval;
            }
            if (!woken) {
                continue;
            }
            pacer.Restart(Clock::now());
        }
        Clock::time_point now;
        const Clock::time_point begun = Clock::now();
        renderer->SetSceneScale(sceneScale.Next(lastWork));
        const auto frameStart = begun;
        const auto step = [&] {
            // A counted run is a simulation: every frame has the same length, so it replays.
            now = Clock::now();
            const float real = pacer.Measure(now);
            const bool more = session.Step(options.frames ? kSimulatedFrame : real);
            times.step = std::chrono::duration<double>(Clock::now() - now).count();
            return more;  // false: the replay is over
        };
        if (drawn > 0) {
            rumble->Open();  // the controller scan waits until the first frame is on screen
        }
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
        ++drawn;
        lastWork = std::chrono::duration<float>(Clock::now() - begun).count();
        if (autosave && now >= nextAutosave) {
            autosave();
            nextAutosave = now + kAutosaveInterval;
        }
        if (paced) {
            std::this_thread::sleep_until(pacer.Next(Clock::now()));
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - firstFrame).count();
    if (drawn > 0 && seconds > 0.0) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "drew %lld frame%s in %.2f s (%.1f a second); the 3D scene at %.2f of the "
                      "window's sides at the end",
                      static_cast<long long>(drawn), drawn == 1 ? "" : "s", seconds,
                      static_cast<double>(drawn) / seconds,
                      static_cast<double>(renderer->SceneScale()));
        log.Info(line);
    }
    if (!engine.QuitRequested()) {
        engine.NotifyQuit();
    }
    if (sound != nullptr) {
        sound->LeaveOpenAtExit();  // the window is the last thing this process runs
    }
    return 0;
}
