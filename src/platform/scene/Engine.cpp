#include "platform/scene/Engine.h"

#include <algorithm>
#include <utility>

#include "platform/core/Assert.h"
#include "platform/core/FaultBarrier.h"
#include "platform/core/TypeName.h"
#include "platform/services/Analytics.h"
#include "platform/services/EventTrace.h"
#include "platform/services/Haptics.h"
#include "platform/store/PreferenceStore.h"

namespace {
// The engine constructed last. Each engine puts its predecessor back when it ends, so nested
// engines must end in reverse order of construction.
Engine* g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

Engine::Engine(EngineSettings settings)
    : settings_(std::move(settings)),
      previous_(g_current),
      random_(settings_.seed),
      // A fixed odd constant apart: the two streams of one seed share no state.
      cosmeticRandom_(settings_.seed ^ 0x9E3779B9u),
      screenWidth_(std::max(1, settings_.screenWidth)),
      screenHeight_(std::max(1, settings_.screenHeight)),
      scene_(*this) {
    log_.SetEchoLevel(settings_.echoLevel);
    log_.SetFileLevel(settings_.fileLevel);
    if (settings_.dataDir.empty()) {
        store_ = std::make_unique<PreferenceStore>(log_);
        analytics_ = std::make_unique<RecordingAnalytics>();
    } else {
        std::error_code error;
        std::filesystem::create_directories(settings_.dataDir, error);
        if (error) {
            log_.Error("cannot create the data folder " + settings_.dataDir.string() + ": " +
                       error.message());
        }
        // Before the store loads: what it says about a bad file must reach the log file.
        const std::filesystem::path logFile = settings_.dataDir / "whirlslap.log";
        if (!log_.AttachFile(logFile.string())) {
            log_.Warning("cannot write the log file " + logFile.string());
        }
        store_ = std::make_unique<PreferenceStore>(log_, settings_.dataDir / "preferences.txt");
        analytics_ =
            std::make_unique<JsonLinesAnalytics>(settings_.dataDir / "analytics.jsonl", log_);
    }
    haptics_ = std::make_unique<LogHaptics>(log_);
    SetTrace(nullptr);
    routines_.SetFaultLog(&log_);
    calls_.SetFaultLog(&log_);
    g_current = this;
}

Engine::~Engine() {
    // Done while the services exist and Current() still returns this engine, since the objects'
    // last hooks may use both.
    scene_.DestroyAll();
    g_current = previous_;
}

void Engine::SetStore(std::unique_ptr<PreferenceStore> store) { store_ = std::move(store); }
void Engine::SetAnalytics(std::unique_ptr<AnalyticsKit> analytics) {
    analytics_ = std::move(analytics);
}
void Engine::SetHaptics(std::unique_ptr<Haptics> haptics) { haptics_ = std::move(haptics); }
void Engine::SetTrace(std::unique_ptr<EventTrace> trace) {
    trace_ = trace ? std::move(trace) : std::make_unique<NoTrace>();
    trace_->AttachClock(&clock_);
}

void Engine::InsertSystem(std::unique_ptr<EngineSystem> system) {
    const int32_t phase = system->FramePhase();
    // Stopping at the first greater phase keeps systems of equal phase in the order they were
    // added.
    auto at = std::find_if(systems_.begin(), systems_.end(),
                           [phase](const auto& s) { return s->FramePhase() > phase; });
    const auto index = static_cast<size_t>(at - systems_.begin());
    systems_.insert(at, std::move(system));
    // With phases 10, 20, 30 and 20 running (index 1), a new phase 10 lands at index 1 and the
    // index becomes 2, still the running system. Without this, 20 would run twice. A new phase 20
    // lands at index 2 and runs in this frame.
    if (index <= runningSystem_) {
        ++runningSystem_;  // the running one moved up; the new one waits for the next frame
    }
}

void Engine::SetScreenSize(int32_t width, int32_t height) {
    // A size of zero or less becomes 1, as in the constructor.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void Engine::Step(float deltaTime) {
    WS_ASSERT(!inFrame_, "Engine::Step called from inside a frame");
    if (inFrame_) {
        return;
    }
    if (Paused()) {
        StepPaused();
        return;
    }
    inFrame_ = true;
    // Faults of game code are contained where they happen; this is for the engine's own.
    struct EndOfFrame {
        bool& inFrame;
        ~EndOfFrame() { inFrame = false; }
    } endOfFrame{inFrame_};
    clock_.unscaledDeltaTime = deltaTime;
    clock_.deltaTime = deltaTime * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += deltaTime;
    ++clock_.frameCount;
    routines_.SetClock(clock_.time, clock_.frameCount);
    calls_.SetNow(clock_.time);

    // A system's name is a new string, made only for a fault: every frame calls each system
    // twice. By index: a system's callbacks may add another system (the physics world is made on
    // first use), which InsertSystem accounts for.
    for (runningSystem_ = 0; runningSystem_ < systems_.size(); ++runningSystem_) {
        EngineSystem& system = *systems_[runningSystem_];
        FaultBarrier::RunNamedOnFault(
            log_, [&system] { return TypeName(typeid(system)); }, nullptr,
            [&system, this] { system.BeforeLogic(clock_.deltaTime); });
    }
    runningSystem_ = systems_.size();
    scene_.RunFirstFrames();
    scene_.RunFrames(clock_.deltaTime);
    routines_.Resume(clock_.time, clock_.frameCount);
    for (size_t i = 0; i < systems_.size(); ++i) {
        EngineSystem& system = *systems_[i];
        FaultBarrier::RunNamedOnFault(
            log_, [&system] { return TypeName(typeid(system)); }, nullptr,
            [&system, this] { system.AfterRoutines(clock_.deltaTime); });
    }
    calls_.Run(clock_.time);
    EndFrame();
}

void Engine::EndFrame() {
    scene_.RunDestruction(clock_.time);
    if (pendingLoad_) {
        std::string name = std::move(*pendingLoad_);
        pendingLoad_.reset();
        OpenScene(name);
    }
    inFrame_ = false;
    if (requestedPause_) {
        ApplyPause(*std::exchange(requestedPause_, std::nullopt));
    }
}

void Engine::StepPaused() {
    inFrame_ = true;
    struct EndOfFrame {
        bool& inFrame;
        ~EndOfFrame() { inFrame = false; }
    } endOfFrame{inFrame_};
    // The clock stands: a paused frame is no frame of the game. Only the input phase runs, so
    // a menu on the screen can be clicked; its clicks see a frame of no time.
    clock_.unscaledDeltaTime = 0.0f;
    clock_.deltaTime = 0.0f;
    for (runningSystem_ = 0; runningSystem_ < systems_.size(); ++runningSystem_) {
        EngineSystem& system = *systems_[runningSystem_];
        if (system.FramePhase() != EngineSystem::kInput) {
            continue;
        }
        FaultBarrier::RunNamedOnFault(
            log_, [&system] { return TypeName(typeid(system)); }, nullptr,
            [&system] { system.BeforeLogic(0.0f); });
    }
    runningSystem_ = systems_.size();
    // A menu may destroy what it made or load the scene afresh (reset progress); nothing timed
    // comes due, since time stands.
    EndFrame();
}
void Engine::RegisterScene(std::string name, SceneBuilder build) {
    scenes_[std::move(name)] = std::move(build);
}

void Engine::LoadScene(const std::string& name) {
    if (inFrame_) {
        // One request is kept, so the last one made in a frame wins.
        pendingLoad_ = name;
    } else {
        OpenScene(name);
    }
}

void Engine::OpenScene(const std::string& name) {
    // Looked up before Unload, so that an unknown name costs nothing of the current scene.
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        log_.Error("no scene named '" + name + "' is registered; the current scene stays");
        return;
    }
    scene_.Unload(name);
    FaultBarrier::Run(log_, "the builder of scene '" + name + "'", nullptr,
                      [&] { it->second(scene_); });
}

void Engine::NotifyPause(bool paused) {
    if (paused) {
        Pause(PauseCause::Away);
    } else {
        Resume();
    }
}

void Engine::Pause(PauseCause cause) {
    if (inFrame_) {
        requestedPause_ = cause;
    } else {
        ApplyPause(cause);
    }
}

void Engine::Resume() { Pause(PauseCause::None); }

void Engine::ApplyPause(PauseCause cause) {
    const bool was = Paused();
    pauseCause_ = cause;
    if (was == Paused()) {
        return;  // a change of cause only: the components heard it and the store is written
    }
    // By index: a system may add another one (the physics world is made on first use).
    for (size_t i = 0; i < systems_.size(); ++i) {
        EngineSystem& system = *systems_[i];
        FaultBarrier::RunNamedOnFault(
            log_, [&system] { return TypeName(typeid(system)); }, nullptr,
            [&system, this] { system.OnPause(Paused()); });
    }
    scene_.RunPause(Paused());
    if (Paused()) {
        (void)store_->Save();
    }
}

void Engine::NotifyQuit() {
    // Set first, so that QuitRequested() is already true inside the components' OnQuit.
    quitRequested_ = true;
    scene_.RunQuit();
    (void)store_->Save();
}
