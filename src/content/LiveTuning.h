#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ConfigReader.h"
#include "content/TuningWriter.h"
#include "platform/scene/EngineSystem.h"

class Engine;
class Scene;

/// The tuning the game plays with, which can change while it runs: read again from its file
/// when the file changes (while watching), or edited in the tuning overlay. Each new text is
/// read by the strict reader. A text with faults changes nothing: the last good tuning stays
/// and the faults are shown (on screen, by the scene's notice) until the next good one. A good
/// one reaches the running level at once where that is safe (AppliedAtOnce) and everything
/// else from the next load of "Main", which this registers and builds from the current tuning.
class LiveTuning : public EngineSystem {
  public:
    /// Seconds on a steady clock; tests pass their own.
    using Clock = std::function<double()>;

    /// Takes over `first`, the good reading of `text` from the file `path`, and registers
    /// "Main" with `engine`, built from the current tuning at every load.
    LiveTuning(Engine& engine, std::string path, std::string text, ConfigResult first,
               Clock clock = SteadySeconds);

    /// Reads a tuning file for the game: its text and the reader's verdict. A file that is not
    /// a regular file (a FIFO would stall the game) or is over 1 MiB is one error.
    static ConfigResult ReadFile(const std::string& path, std::string* text);
    static double SteadySeconds();

    /// Watch the file from now on: a change (of its text, or of the file's identity, size or
    /// time) is read once it has stood still for one look (every quarter second), so a whole
    /// write, or an editor's rename over it, counts once.
    void Watch();
    bool Watching() const { return watching_; }
    /// Looks at the file when a look is due at `now` (BeforeLogic does this every frame).
    void Poll(double now);

    /// Takes `text` as the file's new content (`origin` names where it came from in the log).
    /// True when it was good and is now the tuning.
    bool Offer(const std::string& text, const std::string& origin);
    /// Edits the current text through the writer and applies it as a reload would; the file is
    /// not written until Save. Returns the writer's or the reader's complaints (the running
    /// tuning and the faults on screen stay as they were), empty when applied.
    std::vector<std::string> Edit(const std::vector<TuningEdit>& edits);
    /// Writes the current text (with its edits) into the file. Empty, or what failed.
    std::string Save();
    /// Loads "Main" again, so that everything of the current tuning applies now.
    void RestartLevel();

    const GameConfig& Config() const { return *config_; }
    const std::string& Path() const { return path_; }
    const std::string& Text() const { return text_; }
    /// Every value of the current tuning, in the file's order, with its range and comment.
    const std::vector<TuningKey>& Keys() const { return keys_; }
    /// The faults of the last text read, each "FILE:LINE: KEY: REASON"; empty once one is good.
    const std::vector<std::string>& Faults() const { return faults_; }
    /// Keys whose value differs from what the running level was built with and that wait for
    /// the next level to apply.
    const std::vector<std::string>& Pending() const { return pending_; }
    /// Edits made in the overlay and not yet saved.
    bool Unsaved() const { return unsaved_; }
    /// Counts good changes taken so far (each reload or edit that was applied).
    int64_t Generation() const { return generation_; }

    void BeforeLogic(float deltaTime) override;

  private:
    /// What the file looked like at a look: a change of any of these is a change of the file.
    struct Look {
        bool exists = false;
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t modified = 0;  ///< nanoseconds
        int64_t size = 0;
        size_t content = 0;  ///< a hash of the text
        bool operator==(const Look&) const = default;
    };
    Look LookAtFile() const;
    void ReadChangedFile();
    /// Makes the good reading `read` of `text` the tuning, logging `line` and what changed.
    void Take(ConfigResult read, const std::string& text, std::string line);
    void BuildScene(Scene& scene);

    Engine* engine_;
    std::string path_;
    std::string text_;
    std::shared_ptr<const GameConfig> config_;
    std::vector<TuningKey> keys_;
    std::vector<TuningKey> builtKeys_;  ///< what the running level was built with
    std::shared_ptr<const GameConfig> builtConfig_;
    std::vector<std::string> faults_;
    std::vector<std::string> pending_;
    Clock clock_;
    bool watching_ = false;
    bool unsaved_ = false;
    int64_t generation_ = 0;
    double nextLook_ = 0.0;
    Look seen_;  ///< at the last look
    Look read_;  ///< when the file was last read
};
