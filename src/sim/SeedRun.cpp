/*
 * Plays one seed by driving a headless engine and play session one fixed frame at a time. Start
 * builds both and loads the main scene; Step advances a frame and notices completed levels by
 * watching the player record's level number. PlayToEnd just loops over Step, so a caller may use
 * either.
 */
#include "sim/SeedRun.h"

#include "app/InputReplay.h"
#include "app/PlaySession.h"
#include "content/MainScene.h"
#include "core/LevelNumberData.h"
#include "core/PlayerDataManager.h"
#include "platform/scene/Engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

std::unique_ptr<SeedRun> SeedRun::Start(const GameConfig& config, SeedRunSettings settings,
                                        std::string* error) {
    // A fresh install: a level number cached by an earlier run in this process is forgotten.
    LevelNumberData::levelNumber.reset();
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<SeedRun> run(new SeedRun());
    run->settings_ = std::move(settings);
    EngineSettings engineSettings;
    engineSettings.seed = run->settings_.seed;
    engineSettings.dataDir = run->settings_.dataDir;
    engineSettings.echoLevel = LogLevel::Error;
    run->engine_ = std::make_unique<Engine>(engineSettings);
    Engine& engine = *run->engine_;
    if (!engineSettings.dataDir.empty()) {
        (void)engine.GetLog().AttachFile((engineSettings.dataDir / "whirlslap.log").string());
    }
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.trace = run->settings_.trace.string();
    run->session_ = PlaySession::Start(engine, options, nullptr, error);
    if (!run->session_) {
        return nullptr;
    }
    RegisterMainScene(engine, config);
    engine.LoadScene(kMainSceneName);
    return run;
}

SeedRun::~SeedRun() {
    if (engine_) {
        // The engine hears of the quit while the session still exists; the session then goes
        // before the engine it was started on.
        engine_->NotifyQuit();
    }
    session_.reset();
}

bool SeedRun::Step() {
    // Once done or stalled, further calls play no frame.
    if (finished_ >= settings_.levels || stalled_) {
        return false;
    }
    session_->Step(kFrame);
    // The record's level number goes up the moment a level is complete.
    const int32_t reached = PlayerDataManager::PlayerData()->levelNumber;
    const double now = engine_->Clock().time;
    if (reached > finished_) {
        finished_ = reached;
        // The stall limit counts from the last completion: with 900, a level finished at 1200 s
        // gives the next until 2100 s.
        levelStart_ = now;
        if (settings_.onLevelFinished) {
            settings_.onLevelFinished();
        }
    } else if (now - levelStart_ > settings_.maxLevelSeconds) {
        stalled_ = true;
    }
    return finished_ < settings_.levels && !stalled_;
}

bool SeedRun::PlayToEnd() {
    while (Step()) {
    }
    return finished_ >= settings_.levels;
}
