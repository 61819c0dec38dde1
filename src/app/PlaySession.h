#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"

class AutoPlayer;
class Engine;
class InputRecorder;
class InputReplay;
class JsonLinesTrace;

/// What the front end does around every frame of a run: the bot's input before it, the
/// recording of it, or the replay of a recorded one instead.
class PlaySession {
  public:
    /// The recording of --replay, read before the engine exists (its seed makes the engine).
    /// Null with `error` set when it cannot be read; null and no error without --replay.
    static std::unique_ptr<InputReplay> LoadReplay(const AppOptions& options, std::string* error);

    /// Opens the trace and the recording that `options` ask for, starts the bot, and takes over
    /// `replay` (may be null). Null, with `error` saying why, when a file cannot be written.
    static std::unique_ptr<PlaySession> Start(Engine& engine, const AppOptions& options,
                                              std::unique_ptr<InputReplay> replay,
                                              std::string* error);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// One frame of `deltaTime` (a replay uses its recorded one instead). False once a replay
    /// has played its last frame.
    bool Step(float deltaTime);
    bool Replaying() const { return replay_ != nullptr; }
    /// Writes the last of the trace and the recording and closes them. False, with `fault`
    /// saying which could not be written and why, when some of either was lost.
    bool Finish(std::string* fault);

  private:
    explicit PlaySession(Engine& engine);
    /// Logs, once each, a file that has stopped being written.
    void ReportWriteFaults();

    Engine* engine_;
    JsonLinesTrace* trace_ = nullptr;  ///< owned by the engine, which outlives the session
    bool traceFaultLogged_ = false;
    bool recordingFaultLogged_ = false;
    std::unique_ptr<InputReplay> replay_;
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<AutoPlayer> bot_;
};
