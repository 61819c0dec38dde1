#include "content/TuningNotice.h"

#include <string>
#include <string_view>
#include <vector>

#include "content/LiveTuning.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Reference units (1080 x 1920, centred): the strip hangs from the top edge.
constexpr float kRowHeight = 40.0f;
constexpr float kTop = 960.0f;
constexpr float kWidth = 1060.0f;
constexpr int32_t kFontSize = 24;
// Characters of that size that fit across the strip; longer lines go on in the next row.
constexpr size_t kWrap = 76;
const Color kPanel{0.08f, 0.08f, 0.1f, 0.85f};
const Color kFault{1.0f, 0.45f, 0.4f, 1.0f};
const Color kWaiting{1.0f, 0.85f, 0.4f, 1.0f};

SceneObject& Element(Scene& scene, const char* name, SceneObject& parent, Vector2 at,
                     Vector2 size) {
    SceneObject& object = scene.CreateObjectWith<RectTransform>(name, &parent.GetTransform());
    auto& rect = static_cast<RectTransform&>(object.GetTransform());
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object;
}

/// What the strip says: a line per fault, or the keys waiting for the next level.
std::vector<std::string> Lines(const LiveTuning& tuning, Color* color) {
    std::vector<std::string> lines;
    if (!tuning.Faults().empty()) {
        *color = kFault;
        lines.push_back("Tuning not applied; the game keeps its last good tuning:");
        lines.insert(lines.end(), tuning.Faults().begin(), tuning.Faults().end());
    } else if (!tuning.Pending().empty()) {
        *color = kWaiting;
        std::string keys;
        for (const std::string& key : tuning.Pending()) {
            keys += (keys.empty() ? "" : ", ") + key;
        }
        lines.push_back("From the next level: " + keys);
    }
    std::vector<std::string> rows;
    for (const std::string& line : lines) {
        std::string_view rest = line;
        bool first = true;
        while (!rest.empty()) {
            const size_t room = first ? kWrap : kWrap - 4;
            size_t cut = rest.size();
            if (cut > room) {
                const size_t space = rest.rfind(' ', room);
                cut = space == std::string_view::npos || space == 0 ? room : space;
            }
            rows.push_back((first ? "" : "    ") + std::string(rest.substr(0, cut)));
            rest.remove_prefix(cut);
            while (!rest.empty() && rest.front() == ' ') {
                rest.remove_prefix(1);
            }
            first = false;
        }
    }
    lines = std::move(rows);
    if (lines.size() > TuningNotice::kRows) {
        const size_t more = lines.size() - (TuningNotice::kRows - 1);
        lines.resize(TuningNotice::kRows - 1);
        lines.push_back("... and " + std::to_string(more) + " more (see the log)");
    }
    return lines;
}

}  // namespace

void TuningNotice::OnFrame(float /*deltaTime*/) {
    if (tuning == nullptr || !panel) {
        return;
    }
    if (tuning->Generation() == shownGeneration_ && tuning->Faults().size() == shownFaults_ &&
        tuning->Pending().size() == shownPending_) {
        return;
    }
    shownGeneration_ = tuning->Generation();
    shownFaults_ = tuning->Faults().size();
    shownPending_ = tuning->Pending().size();
    Color color = kFault;
    const std::vector<std::string> lines = Lines(*tuning, &color);
    panel->SetActive(!lines.empty());
    auto& rect = static_cast<RectTransform&>(panel->GetTransform());
    const float height = kRowHeight * static_cast<float>(lines.size()) + 16.0f;
    rect.SetSizeDelta({kWidth, height});
    rect.SetAnchoredPosition({0.0f, kTop - height / 2.0f});
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) {
            continue;
        }
        rows[i]->Object().SetActive(i < lines.size());
        if (i < lines.size()) {
            rows[i]->SetText(lines[i]);
            rows[i]->SetColor(color);
            static_cast<RectTransform&>(rows[i]->Object().GetTransform())
                .SetAnchoredPosition(
                    {0.0f, height / 2.0f - 8.0f - kRowHeight * (static_cast<float>(i) + 0.5f)});
        }
    }
}

void BuildTuningNotice(Scene& scene, const LiveTuning& tuning) {
    SceneObject& canvasObject = scene.CreateObjectWith<RectTransform>("Tuning Notice");
    canvasObject.AddComponent<Canvas>().SetSortOrder(100);  // over the HUD and its panels
    SceneObject& panel =
        Element(scene, "panel", canvasObject, {0.0f, kTop - kRowHeight}, {kWidth, kRowHeight});
    Image& back = panel.AddComponent<Image>();
    back.SetColor(kPanel);
    back.SetRaycastTarget(false);
    TuningNotice& notice = canvasObject.AddComponent<TuningNotice>();
    notice.tuning = &tuning;
    notice.panel = &panel;
    for (size_t i = 0; i < TuningNotice::kRows; ++i) {
        SceneObject& row = Element(scene, "row", panel, {0.0f, 0.0f}, {kWidth - 24.0f, kRowHeight});
        Text& text = row.AddComponent<Text>();
        text.SetFontSize(kFontSize);
        text.SetAlignment(TextAlignment::Left);
        text.SetRaycastTarget(false);
        notice.rows[i] = &text;
    }
    panel.SetActive(false);
}
