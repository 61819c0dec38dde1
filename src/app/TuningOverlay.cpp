#include "app/TuningOverlay.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "content/LiveTuning.h"
#include "core/PlayerDataManager.h"
#include "heads/Head.h"
#include "levels/GameLevel.h"
#include "platform/desktop/ToolOverlay.h"
#include "platform/desktop/Window.h"
#include "platform/scene/Engine.h"
#include "platform/scene/EngineSystem.h"

namespace {

/// Game seconds the pace figures look back over.
constexpr double kPaceWindow = 30.0;
const Color kFault{1.0f, 0.45f, 0.4f, 1.0f};
const Color kWaiting{1.0f, 0.85f, 0.4f, 1.0f};
const Color kDone{0.55f, 0.9f, 0.55f, 1.0f};

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Notes the wall-clock time when its phase comes round: one just before physics and one just
/// after measure the physics step.
class PhaseStamp : public EngineSystem {
  public:
    PhaseStamp(int32_t phase, std::shared_ptr<double> at) : phase_(phase), at_(std::move(at)) {}
    void BeforeLogic(float /*deltaTime*/) override { *at_ = Now(); }
    int32_t FramePhase() const override { return phase_; }

  private:
    int32_t phase_;
    std::shared_ptr<double> at_;
};

std::string FloatText(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value)).ptr;
    std::string text(buffer, end);
    // A whole number would be read back as one; the file writes decimals with a point.
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

std::string ColorText(Color c) {
    const auto channel = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char buffer[16];
    if (channel(c.a) == 255) {
        std::snprintf(buffer, sizeof buffer, "\"#%02x%02x%02x\"", channel(c.r), channel(c.g),
                      channel(c.b));
    } else {
        std::snprintf(buffer, sizeof buffer, "\"#%02x%02x%02x%02x\"", channel(c.r), channel(c.g),
                      channel(c.b), channel(c.a));
    }
    return buffer;
}

std::string RangeText(const TuningKey& key) {
    switch (key.kind) {
        case TuningKey::Kind::Float:
        case TuningKey::Kind::Vector:
        case TuningKey::Kind::Size:
            return "range " + FloatText(key.min) + " to " + FloatText(key.max);
        case TuningKey::Kind::Int:
        case TuningKey::Kind::IntList:
            return "range " + std::to_string(static_cast<int64_t>(key.min)) + " to " +
                   std::to_string(static_cast<int64_t>(key.max));
        default:
            return {};
    }
}

}  // namespace

TuningOverlay::TuningOverlay(Engine& engine, LiveTuning& tuning, bool shown, bool editable)
    : engine_(&engine), tuning_(&tuning), shown_(shown), editable_(editable) {
    auto before = std::make_shared<double>(0.0);
    auto after = std::make_shared<double>(0.0);
    engine.AddSystem(std::make_unique<PhaseStamp>(EngineSystem::kPhysics - 1, before));
    engine.AddSystem(std::make_unique<PhaseStamp>(EngineSystem::kPhysics + 1, after));
    physicsBefore_ = std::move(before);
    physicsAfter_ = std::move(after);
    Head::onGetHit.Subscribe(&TuningOverlay::CountSlap);
}

TuningOverlay::~TuningOverlay() { Head::onGetHit.Unsubscribe(&TuningOverlay::CountSlap); }

void TuningOverlay::CountSlap(int32_t /*damage*/) { ++slapsThisFrame_; }

std::string TuningOverlay::LabelOf(const std::string& path) {
    const size_t dot = path.find('.');
    return (dot == std::string::npos ? path : path.substr(dot + 1)) + "##" + path;
}

void TuningOverlay::Attach(Window& window) {
    std::string error;
    widgets_ = ToolOverlay::Create(window, &error);
    if (!widgets_) {
        engine_->GetLog().Warning("no tuning overlay: " + error);
        return;
    }
    widgets_->SetVisible(shown_);
    ToolOverlay* widgets = widgets_.get();
    window.SetEventFilter([widgets](const SDL_Event& e) { return widgets->TakeEvent(e); });
}

void TuningOverlay::Measure(const FrameTimes& times) {
    TuningFigures& f = figures_;
    const double frame = times.step + times.rest;
    if (frame > 0.0) {
        // Smoothed over about half a second, so the figure can be read.
        const double fps = 1.0 / frame;
        f.framesPerSecond = f.framesPerSecond == 0.0 ? fps : f.framesPerSecond * 0.97 + fps * 0.03;
    }
    f.physicsMs = std::max(0.0, *physicsAfter_ - *physicsBefore_) * 1000.0;
    f.logicMs = std::max(0.0, times.step * 1000.0 - f.physicsMs);
    f.drawingMs = times.rest * 1000.0;

    const double now = engine_->Clock().time;
    Sample sample{now, 0.0, slapsThisFrame_};
    slapsThisFrame_ = 0;
    if (const PlayerData* player = PlayerDataManager::PlayerData()) {
        const double money = player->Money();
        // Purchases take money away; only what came in counts as earned.
        if (lastMoney_ >= 0.0 && money > lastMoney_) {
            sample.earned = money - lastMoney_;
        }
        lastMoney_ = money;
    }
    samples_.push_back(sample);
    while (!samples_.empty() && samples_.front().time < now - kPaceWindow) {
        samples_.pop_front();
    }
    double earned = 0.0;
    int64_t slaps = 0;
    for (const Sample& s : samples_) {
        earned += s.earned;
        slaps += s.slaps;
    }
    const double span = std::max(1.0, now - samples_.front().time);
    f.moneyPerMinute = earned * 60.0 / span;
    f.slapsPerSecond = static_cast<double>(slaps) / span;

    Scene& scene = engine_->GetScene();
    GameLevel* level = scene.FindComponentOfType<GameLevel>();
    if (level != nullptr && !(level_ == level)) {
        level_ = level;
        levelStart_ = now;
    }
    f.levelSeconds = now - levelStart_;
    if (!widgets_ || !widgets_->Visible()) {
        return;  // the walk over the heads only for a figure on screen
    }
    f.hitPointsLeft = 0;
    for (const Head* head : scene.FindComponentsOfType<Head>()) {
        f.hitPointsLeft += head->hp;
    }
}

void TuningOverlay::Draw(const FrameTimes& times) {
    Measure(times);
    if (!widgets_ || !widgets_->Visible()) {
        return;
    }
    widgets_->BeginFrame();
    DrawPanel();
    widgets_->EndFrame();
}

void TuningOverlay::DrawPanel() {
    ToolOverlay& w = *widgets_;
    if (w.BeginPanel("Tuning (F1)", 520.0f, 620.0f)) {
        const TuningFigures& f = figures_;
        char line[200];
        std::snprintf(line, sizeof line,
                      "%.0f frames/s   logic %.2f ms   physics %.2f ms   drawing %.2f ms",
                      f.framesPerSecond, f.logicMs, f.physicsMs, f.drawingMs);
        w.Label(line);
        std::snprintf(line, sizeof line,
                      "money %.0f/min   slaps %.2f/s (last 30 s)   hit points left %lld   "
                      "level time %.1f s",
                      f.moneyPerMinute, f.slapsPerSecond, static_cast<long long>(f.hitPointsLeft),
                      f.levelSeconds);
        w.Label(line);
        w.Separator();
        w.Label(tuning_->Path() + (tuning_->Unsaved() ? "  (edited, not saved)" : ""));
        if (!editable_) {
            w.Label("Editing is off: a recorded or replayed run keeps the tuning it started with.",
                    kWaiting);
            w.Separator();
            DrawKeys();
            w.EndPanel();
            return;
        }
        if (w.Button("Save")) {
            const std::string fault = tuning_->Save();
            saveResult_ = fault.empty() ? "saved" : fault;
        }
        w.SameLine();
        if (w.Button("Restart level")) {
            tuning_->RestartLevel();
        }
        if (!saveResult_.empty()) {
            w.SameLine();
            w.Label(saveResult_, saveResult_ == "saved" ? kDone : kFault);
        }
        for (const std::string& fault : tuning_->Faults()) {
            w.Label(fault, kFault);
        }
        for (const std::string& error : editErrors_) {
            w.Label(error, kFault);
        }
        if (!tuning_->Pending().empty()) {
            std::string keys;
            for (const std::string& key : tuning_->Pending()) {
                keys += (keys.empty() ? "" : ", ") + key;
            }
            w.Label("From the next level (or Restart level): " + keys, kWaiting);
        }
        w.Separator();
        DrawKeys();
    }
    w.EndPanel();
}

void TuningOverlay::Apply(const std::string& path, const std::string& text) {
    editErrors_ = tuning_->Edit({{path, text}});
    if (!editErrors_.empty()) {
        drafts_.clear();  // back to what runs
    }
    saveResult_.clear();
}

void TuningOverlay::DrawKeys() {
    ToolOverlay& w = *widgets_;
    const std::vector<TuningKey>& keys = tuning_->Keys();
    // The widgets edit drafts that last from frame to frame (a slider is dragged over many),
    // taken afresh from the running tuning whenever it changes.
    if (draftGeneration_ != tuning_->Generation() || drafts_.size() != keys.size()) {
        draftGeneration_ = tuning_->Generation();
        drafts_ = keys;
    }
    std::string section;
    bool open = false;
    // Edits are applied after the walk: applying replaces the keys being walked.
    std::string editPath;
    std::string editText;
    for (size_t i = 0; i < keys.size(); ++i) {
        const TuningKey& key = keys[i];
        TuningKey& draft = drafts_[i];
        const std::string top = key.path.substr(0, key.path.find('.'));
        if (top != section) {
            section = top;
            open = w.Section(section, section == "economy");
        }
        if (!open) {
            continue;
        }
        const std::string label = LabelOf(key.path);
        std::string text;
        switch (key.kind) {
            case TuningKey::Kind::Float: {
                auto value = static_cast<float>(draft.number);
                const bool edited =
                    w.SliderFloat(label, &value, static_cast<float>(key.min),
                                  static_cast<float>(key.max), key.max - key.min > 1000.0);
                draft.number = value;
                if (edited) {
                    text = FloatText(std::clamp<double>(value, key.min, key.max));
                }
                break;
            }
            case TuningKey::Kind::Int: {
                auto value = static_cast<int>(draft.number);
                const auto min = static_cast<int>(key.min);
                const auto max = static_cast<int>(key.max);
                const bool edited = max - min <= 1000 ? w.SliderInt(label, &value, min, max)
                                                      : w.InputInt(label, &value);
                draft.number = value;
                if (edited) {
                    text = std::to_string(std::clamp(value, min, max));
                }
                break;
            }
            case TuningKey::Kind::Choice: {
                auto index = static_cast<int>(draft.number);
                const bool edited = w.Choice(label, &index, key.names);
                draft.number = index;
                if (edited) {
                    text = "\"" + key.names[static_cast<size_t>(index)] + "\"";
                }
                break;
            }
            case TuningKey::Kind::Color: {
                Color& value = draft.color;
                if (w.ColorEdit(label, &value)) {
                    text = ColorText(value);
                }
                break;
            }
            case TuningKey::Kind::Vector: {
                Vector3& value = draft.vector;
                if (w.SliderVector(label, &value, static_cast<float>(key.min),
                                   static_cast<float>(key.max))) {
                    text = "[" + FloatText(value.x) + ", " + FloatText(value.y) + ", " +
                           FloatText(value.z) + "]";
                }
                break;
            }
            case TuningKey::Kind::Size: {
                Vector2 value{draft.vector.x, draft.vector.y};
                const bool edited = w.SliderSize(label, &value, static_cast<float>(key.min),
                                                 static_cast<float>(key.max));
                draft.vector = {value.x, value.y, 0.0f};
                if (edited) {
                    text = "[" + FloatText(value.x) + ", " + FloatText(value.y) + "]";
                }
                break;
            }
            case TuningKey::Kind::IntList:
            case TuningKey::Kind::ColorList:
            case TuningKey::Kind::ChoiceList:
                if (w.InputText(label, &draft.text) && draft.text != key.text) {
                    text = draft.text;
                }
                break;
        }
        const std::string range = RangeText(key);
        w.Tooltip(key.comment + (range.empty() ? "" : (key.comment.empty() ? "" : "\n") + range));
        if (!text.empty() && editPath.empty()) {
            editPath = key.path;
            editText = text;
        }
    }
    if (!editPath.empty() && editable_) {
        Apply(editPath, editText);
    }
    if (!editable_) {
        drafts_.clear();  // whatever was dragged springs back
    }
}
