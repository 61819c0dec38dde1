#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

struct GameConfig;
class Engine;
class PlaySession;

/// One seed played by the bot, headless at the game's own 1/60 s frames, from a fresh install
/// (an empty data folder) through `levels` levels.
struct SeedRunSettings {
    uint32_t seed = 1;
    int32_t levels = 1;
    std::filesystem::path dataDir;  ///< empty: everything in memory
    std::filesystem::path trace;    ///< empty: no trace
    double maxLevelSeconds = 900.0;
    std::function<void()> onLevelFinished;  ///< told after each completed level
};

class SeedRun {
  public:
    /// Null, with `error` saying why, when the trace cannot be written.
    static std::unique_ptr<SeedRun> Start(const GameConfig& config, SeedRunSettings settings,
                                          std::string* error);
    ~SeedRun();
    SeedRun(const SeedRun&) = delete;
    SeedRun& operator=(const SeedRun&) = delete;

    /// One frame; false once every level is done or the current one has stalled.
    bool Step();
    /// Steps until done; true when every level was completed.
    bool PlayToEnd();

    int32_t LevelsFinished() const { return finished_; }
    bool Stalled() const { return stalled_; }
    Engine& GetEngine() { return *engine_; }

  private:
    SeedRun() = default;
    SeedRunSettings settings_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<PlaySession> session_;
    int32_t finished_ = 0;
    double levelStart_ = 0.0;
    bool stalled_ = false;
};
