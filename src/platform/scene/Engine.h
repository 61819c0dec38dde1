#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/FrameClock.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/routine/DelayedCalls.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/EngineSystem.h"
#include "platform/scene/Scene.h"

class AnalyticsKit;
class EventTrace;
class Haptics;
class PreferenceStore;

/// Why the game stands still. Away: the window lost focus or was minimised, or the page was
/// hidden. Menu: the player opened the settings panel.
enum class PauseCause { None, Away, Menu };

struct EngineSettings {
    uint32_t seed = 1;
    /// Where the preference store, analytics and the log file (whirlslap.log, attached before
    /// the store is read) live; empty keeps all in memory.
    std::filesystem::path dataDir;
    LogLevel echoLevel = LogLevel::Warning;
    /// The lowest level written to the log file.
    LogLevel fileLevel = LogLevel::Info;
    /// The screen the game is shown on, in pixels (the window's drawable size once it opens).
    int32_t screenWidth = 540;
    int32_t screenHeight = 960;
};

/// The engine: one scene, the frame loop, time, routines, delayed calls and the services.
/// Step(dt) runs one frame in this order: systems (input, physics with their callbacks),
/// first-frame calls, every-frame calls, routines, the systems' work after routines (tween
/// playback), delayed calls, end-of-frame destruction, then a requested scene load. Rendering is
/// the front end's, after Step.
class Engine {
  public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that owns the loaded scene: what the game's static accessors reach.
    static Engine* Current();

    void Step(float deltaTime);
    bool InFrame() const { return inFrame_; }

    Scene& GetScene() { return scene_; }
    const FrameClock& Clock() const { return clock_; }
    void SetTimeScale(float scale) { clock_.timeScale = scale; }
    /// The gameplay stream: every draw that gameplay reads.
    Random& GetRandom() { return random_; }
    /// The cosmetic stream, seeded from the same seed: draws that nothing in the gameplay reads
    /// (particle bursts, confetti, a head's colour, the slap sound's pick, the payout text's
    /// scatter), so a change of looks or of the sound switch never shifts the game of a seed.
    Random& GetCosmeticRandom() { return cosmeticRandom_; }
    Log& GetLog() { return log_; }
    RoutineScheduler& Routines() { return routines_; }
    DelayedCalls& Calls() { return calls_; }
    PreferenceStore& Store() { return *store_; }
    AnalyticsKit& Analytics() { return *analytics_; }
    Haptics& GetHaptics() { return *haptics_; }
    /// The event trace of this run (off unless a writer was set).
    EventTrace& Trace() { return *trace_; }
    /// Screen width and height in pixels.
    int32_t ScreenWidth() const { return screenWidth_; }
    int32_t ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int32_t width, int32_t height);
    const EngineSettings& Settings() const { return settings_; }

    void SetStore(std::unique_ptr<PreferenceStore> store);
    void SetAnalytics(std::unique_ptr<AnalyticsKit> analytics);
    void SetHaptics(std::unique_ptr<Haptics> haptics);
    /// Null turns the trace off.
    void SetTrace(std::unique_ptr<EventTrace> trace);

    /// Adds a system in its phase's place; it is kept until the engine ends. Returns it for the
    /// caller's use. A system added while the systems run starts in the next frame if its
    /// phase has already passed.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& added = *system;
        InsertSystem(std::move(system));
        return added;
    }
    /// The engine's system of type T, made from `args` on first use.
    template <class T, class... Args>
    T& SystemOf(Args&&... args) {
        if (T* found = FindSystem<T>()) {
            return *found;
        }
        return AddSystem(std::make_unique<T>(std::forward<Args>(args)...));
    }
    template <class T>
    T* FindSystem() const {
        for (const auto& s : systems_) {
            if (auto* found = dynamic_cast<T*>(s.get())) {
                return found;
            }
        }
        return nullptr;
    }

    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(std::string name, SceneBuilder build);
    bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    /// Loads the named scene at the end of the current frame (at once outside a frame).
    void LoadScene(const std::string& name);

    /// The application was paused (true, as by leaving it) or came back (false). Components
    /// hear it; on a pause the preference store is written. The same as Pause(PauseCause::Away)
    /// and Resume().
    void NotifyPause(bool paused);
    /// Stops the game: from the next Step no frame moves game time, runs a component, routine,
    /// tween, physics step or delayed call; only the input phase runs (clicks on a menu), and a
    /// requested scene load. Components hear OnPause(true) and the store is written, once per
    /// pause; pausing again only changes the cause. Inside a frame it takes effect at its end.
    void Pause(PauseCause cause);
    /// Lets the game run again from the next Step (at the end of the frame, inside one).
    void Resume();
    bool Paused() const { return pauseCause_ != PauseCause::None; }
    PauseCause GetPauseCause() const { return pauseCause_; }
    /// The application is quitting: components hear it, then the store is written.
    void NotifyQuit();
    bool QuitRequested() const { return quitRequested_; }

  private:
    void OpenScene(const std::string& name);
    void ApplyPause(PauseCause cause);
    void StepPaused();
    /// The end of a frame, paused or not: destruction, a requested load, then a pause asked
    /// for during the frame.
    void EndFrame();
    void InsertSystem(std::unique_ptr<EngineSystem> system);

    EngineSettings settings_;
    Engine* previous_;
    Log log_;
    Random random_;
    Random cosmeticRandom_;
    FrameClock clock_;
    RoutineScheduler routines_;
    DelayedCalls calls_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<AnalyticsKit> analytics_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<EventTrace> trace_;
    int32_t screenWidth_;
    int32_t screenHeight_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    size_t runningSystem_ = 0;  ///< the one running now, while the systems run
    std::map<std::string, SceneBuilder> scenes_;
    std::optional<std::string> pendingLoad_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    PauseCause pauseCause_ = PauseCause::None;
    std::optional<PauseCause> requestedPause_;  ///< asked for inside a frame; None resumes
    // Declared last: the scene's objects are destroyed before the services they may call.
    Scene scene_;
};
