#include "app/WebFrontEnd.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

#include <emscripten/html5.h>

#include "app/FramePacer.h"
#include "app/FrameStep.h"
#include "app/SceneScale.h"
#include "content/MainScene.h"
#include "core/PlayerDataManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/RumbleHaptics.h"
#include "platform/desktop/Window.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/TextCache.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/TouchMouseFilter.h"
#include "platform/web/WebPage.h"

extern "C" void whirlslap_sdl_audio_helpers();

namespace {

using Clock = FramePacer::Clock;
/// Wall-clock time between autosaves, as on the desktop.
constexpr std::chrono::seconds kAutosaveInterval{30};
/// How often the frame rate is written to the console.
constexpr std::chrono::seconds kRateInterval{5};

EngineSettings Settings(const std::filesystem::path& dataDir) {
    EngineSettings settings;
    // A new random seed for each engine, as the page has no option to fix one.
    settings.seed = std::random_device{}();
    settings.dataDir = dataDir;
    settings.echoLevel = LogLevel::Info;
    return settings;
}

/// Everything the page keeps between animation frames.
class BrowserGame {
  public:
    BrowserGame(const std::filesystem::path& dataDir, const GameConfig& config)
        : config_(&config),
          engine_(Settings(dataDir)),
          page_([this](bool hidden) { OnVisibility(hidden); }, [this] { OnClosing(); }),
          pacer_(Clock::now()) {}

    bool Open() {
        Log& log = engine_.GetLog();
        std::string error;
        std::string font = TextCache::FindFont("", &error);
        if (font.empty() || !TextCache::CanOpen(font, &error)) {
            log.Warning(error + "; text is not drawn");
            font.clear();
        }
        TouchMouseFilter::Install(filter_);
        window_ = Window::Open(WindowSettings{}, &error);
        if (window_ == nullptr) {
            log.Error(error);
            return false;
        }
        renderer_ = GlRenderer::Create(font, &error);
        if (renderer_ == nullptr) {
            log.Error("cannot draw: " + error);
            return false;
        }
        log.Info("drawing with " + renderer_->Description());
        engine_.SetHaptics(std::make_unique<RumbleHaptics>());
        // Every save is also kept where the browser writes at once: the copy to IndexedDB runs
        // in the background, and a page reloaded or closed does not wait for it.
        engine_.Store().SetOnSaved(
            [file = engine_.Store().File().string()](const std::string& text) {
                (void)BrowserStorage::KeepNow(file, text);
            });
        RegisterMainScene(engine_, *config_);
        return true;
    }

    /// One animation frame; false once the game has ended.
    bool Frame() {
        const bool settled = page_.FitCanvas();
        if (!started_) {
            if (!settled) {
                return true;
            }
            engine_.SetScreenSize(window_->Width(), window_->Height());
            engine_.LoadScene(kMainSceneName);
            started_ = true;
            pacer_ = FramePacer(Clock::now());
            nextAutosave_ = Clock::now() + kAutosaveInterval;
            nextRate_ = Clock::now() + kRateInterval;
        }
        if (!soundAsked_ && filter_.SawPress()) {
            soundAsked_ = true;
            OpenSound();
        }
        Clock::time_point now;
        const auto step = [&] {
            now = Clock::now();
            const float interval = pacer_.Measure(now);
            // The browser calls once a display refresh: frames that take longer than one show
            // as longer intervals.
            renderer_->SetSceneScale(sceneScale_.Next(interval));
            engine_.Step(interval);
            return true;
        };
        if (!StepFrame(engine_, *window_, *renderer_, step)) {
            BrowserStorage::Persist();
            return false;
        }
        ++frames_;
        if (!ready_) {
            ready_ = true;
            std::printf("whirlslap: ready %dx%d\n", window_->Width(), window_->Height());
            std::fflush(stdout);
        }
        if (now >= nextAutosave_) {
            if (PlayerDataManager::SaveIfChanged()) {
                BrowserStorage::Persist();
            }
            nextAutosave_ = now + kAutosaveInterval;
        }
        if (now >= nextRate_) {
            const std::chrono::duration<double> span = now - (nextRate_ - kRateInterval);
            std::printf("whirlslap: %.1f frames a second\n",
                        static_cast<double>(frames_) / span.count());
            std::fflush(stdout);
            frames_ = 0;
            nextRate_ = now + kRateInterval;
        }
        return true;
    }

  private:
    void OpenSound() {
        whirlslap_sdl_audio_helpers();
        std::string error;
        if (auto audio = MixerAudio::Open(&error)) {
            AudioSystem::Of(engine_).SetOutput(std::move(audio));
            engine_.GetLog().Info("sound on");
        } else {
            engine_.GetLog().Warning("no sound (" + error + "): the game runs silent");
        }
    }

    /// A hidden page pauses as a window left behind does; shown again, its pause screen waits
    /// for a tap or a key.
    void OnVisibility(bool hidden) {
        if (!started_ || hidden == hidden_) {
            return;
        }
        hidden_ = hidden;
        if (hidden) {
            SaveAndStop();
        }
    }

    void OnClosing() {
        if (started_) {
            SaveAndStop();
        }
        BrowserStorage::Persist();
    }

    /// Pauses (which saves) and saves again whatever the settings panel changed while it was
    /// paused already, then copies the save folder to the browser's storage.
    void SaveAndStop() {
        if (!engine_.Paused()) {
            engine_.Pause(PauseCause::Away);
        }
        (void)PlayerDataManager::SaveIfChanged();
        (void)engine_.Store().Save();
        BrowserStorage::Persist();
    }

    const GameConfig* config_;
    Engine engine_;
    WebPage page_;
    TouchMouseFilter filter_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    AppOptions options_;  ///< the page has no command line: the stored setting decides
    SceneScale sceneScale_{options_, engine_};
    FramePacer pacer_;
    Clock::time_point nextAutosave_;
    Clock::time_point nextRate_;
    int64_t frames_ = 0;
    bool soundAsked_ = false;
    bool started_ = false;
    bool ready_ = false;
    bool hidden_ = false;
};

}  // namespace

void RunInBrowser(const std::filesystem::path& dataDir, const GameConfig& config) {
    // The animation callback cannot capture anything, as it is passed as a plain function pointer,
    // so it reaches the game through this static.
    static std::unique_ptr<BrowserGame> game;  // lives as long as the page
    game = std::make_unique<BrowserGame>(dataDir, config);
    if (!game->Open()) {
        std::fputs("whirlslap: the game cannot run in this browser\n", stderr);
        return;
    }
    // Only registers the callback. RunInBrowser() then returns while the frames go on, until
    // Frame() returns false.
    emscripten_request_animation_frame_loop(
        [](double, void*) -> EM_BOOL { return game->Frame() ? EM_TRUE : EM_FALSE; }, nullptr);
}
