#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/WindowFrontEnd.h"
#include "content/TuningKey.h"
#include "platform/scene/Ref.h"

class Engine;
class GameLevel;
class LiveTuning;
class ToolOverlay;

/// What a designer watches while tuning: the frame's cost and the game's pace.
struct TuningFigures {
    double framesPerSecond = 0.0;
    double logicMs = 0.0;  ///< the step without physics
    double physicsMs = 0.0;
    double drawingMs = 0.0;       ///< the window's events and the drawing
    double moneyPerMinute = 0.0;  ///< earned over the last 30 s of game time, per minute
    double slapsPerSecond = 0.0;  ///< over the last 30 s of game time
    int64_t hitPointsLeft = 0;    ///< of the heads standing in the level
    double levelSeconds = 0.0;    ///< game time since the level was built
};

/// The tuning overlay (F1, or --overlay at the start): every key of the tuning file in its
/// sections, each with its comment as a tooltip and a widget within the reader's range; an edit
/// applies as a live reload does; Save writes the file, Restart level loads the level again
/// with everything applied. Above them the figures of the running game.
class TuningOverlay : public WindowTool {
  public:
    /// `shown`: visible from the start. Without `editable` (a recorded or replayed run, which
    /// must keep its tuning to replay) it shows the figures and the keys' values only.
    TuningOverlay(Engine& engine, LiveTuning& tuning, bool shown, bool editable = true);
    ~TuningOverlay() override;
    TuningOverlay(const TuningOverlay&) = delete;
    TuningOverlay& operator=(const TuningOverlay&) = delete;

    void Attach(Window& window) override;
    void Draw(const FrameTimes& times) override;

    const TuningFigures& Figures() const { return figures_; }
    /// The widgets (null until attached), for tests that press them as a player would.
    ToolOverlay* Widgets() const { return widgets_.get(); }
    /// The label of the widget that edits `path` ("economy.startIncomeRate").
    static std::string LabelOf(const std::string& path);

  private:
    struct Sample {
        double time = 0.0;
        double earned = 0.0;
        int32_t slaps = 0;
    };
    void Measure(const FrameTimes& times);
    void DrawPanel();
    void DrawKeys();
    void Apply(const std::string& path, const std::string& text);
    static void CountSlap(int32_t damage);

    Engine* engine_;
    LiveTuning* tuning_;
    bool shown_;
    bool editable_;
    std::unique_ptr<ToolOverlay> widgets_;
    TuningFigures figures_;
    std::deque<Sample> samples_;
    double lastMoney_ = -1.0;
    Ref<GameLevel> level_;
    double levelStart_ = 0.0;
    std::shared_ptr<double> physicsBefore_;  ///< shared with the engine's stamps, which outlive us
    std::shared_ptr<double> physicsAfter_;
    std::vector<std::string> editErrors_;
    std::string saveResult_;
    std::vector<TuningKey> drafts_;  ///< what the widgets show, as the keys are listed
    int64_t draftGeneration_ = -1;
    inline static int32_t slapsThisFrame_ = 0;
};
